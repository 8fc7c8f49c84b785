#include "lib/navigation.hpp"

#include "bundle/answer.hpp"
#include "lib/config.hpp"

namespace tarnwick {

Navigation navigationTo(std::string_view uri) {
  if (bundle::atOrigin(uri, config::pageOrigin)) {
    return Navigation::show;
  }
  if (uri.starts_with("blob:") || uri.starts_with("data:")) {
    return Navigation::download;
  }
  return Navigation::refuse;
}

}  // namespace tarnwick
