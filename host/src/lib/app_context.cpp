/*
 * Builds the application context, first checking that the embedded document bundle holds the start
 * page's key so a missing page fails at start-up.
 */
#include "lib/app_context.hpp"

#include "bundle/answer.hpp"
#include "lib/config.hpp"

namespace tarnwick {

std::variant<AppContext, std::string> buildContext() {
  const bundle::Bundle& documents = bundle::embeddedBundle();
  const std::string startKey =
      bundle::formKey(bundle::requestPath(config::startUrl, config::pageOrigin));
  // The reason names the missing key.
  if (documents.find(startKey) == nullptr) {
    return "the document bundle holds no " + startKey;
  }
  return AppContext{
      .bundle = &documents,
      .windowIcon = windowIconRgba(),
      .package = {.name = config::productName, .version = version},
  };
}

}  // namespace tarnwick
