#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bundle/bundle.hpp"
#include "bundle/byte_buffer.hpp"

namespace tarnwick::bundle {

struct Response {
  int status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  ByteBuffer body;
};

// Whether `url` is at `origin`: the origin followed by nothing, "/", "?" or
// "#", so that a lookalike such as "tarnwick://localhost.other/" is not.
bool atOrigin(std::string_view url, std::string_view origin);

// The request path of a URL at `origin`: query and fragment cut, the origin
// and one trailing "/" removed, percent-decoded and made valid UTF-8, the
// empty path read as "index.html", one leading "/" removed. A URL elsewhere
// has the empty path.
std::string requestPath(std::string_view url, std::string_view origin);

// The bundle key of a path: segments split at "/" and "\", empty and "."
// segments dropped, joined by "/" after a leading "/".
std::string formKey(std::string_view path);

// Answers a request of the page at `origin` from the bundle: the document the
// path names, else the first of path + ".html", path + "/index.html" and
// "index.html" that is present, else status 500.
Response answer(const Bundle& bundle, std::string_view origin, std::string_view url);

}  // namespace tarnwick::bundle
