/*
 * Turns a request URL into the bytes of a bundled document. requestPath cuts the URL down to a
 * decoded path, formKey turns that path into a bundle key, and answer tries a fixed list of keys
 * in order until the bundle yields one. HTML bodies that are not valid UTF-8 are repaired before
 * they are returned, and every response carries the same two headers: the origin, then the content
 * type.
 */
#include "bundle/answer.hpp"

#include <array>
#include <optional>

#include "bundle/text.hpp"

namespace tarnwick::bundle {

namespace {

constexpr std::string_view startPage = "index.html";

std::string_view mediaType(std::string_view key) {
  if (key.ends_with(".html")) {
    return "text/html";
  }
  if (key.ends_with(".js")) {
    return "text/javascript";
  }
  return "application/octet-stream";
}

Response respond(int status, std::string_view origin, std::string_view type, ByteBuffer body) {
  return Response{
      .status = status,
      .headers = {{"Access-Control-Allow-Origin", std::string(origin)},
                  {"Content-Type", std::string(type)}},
      .body = std::move(body),
  };
}

ByteBuffer bytesOf(std::string_view text) {
  return ByteBuffer(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace

bool atOrigin(std::string_view url, std::string_view origin) {
  if (!url.starts_with(origin)) {
    return false;
  }
  const std::string_view rest = url.substr(origin.size());
  return rest.empty() || rest.find_first_of("/?#") == 0;
}

std::string requestPath(std::string_view url, std::string_view origin) {
  // Query and fragment go first, so "?" or "#" inside them can never shape the path.
  url = url.substr(0, url.find_first_of("?#"));
  // A URL at another origin yields the empty path, which below becomes the start page.
  std::string_view path = atOrigin(url, origin) ? url.substr(origin.size()) : std::string_view{};
  if (path.ends_with('/')) {
    path.remove_suffix(1);
  }
  // Decoding comes after the trailing "/" is trimmed, so "/a%2F" still decodes to "/a/".
  std::string decoded = toValidUtf8(percentDecode(path));
  // The bare origin, the origin plus "/" and any foreign URL all end up here.
  if (decoded.empty()) {
    return std::string(startPage);
  }
  if (decoded.front() == '/') {
    decoded.erase(0, 1);
  }
  return decoded;
}

std::string formKey(std::string_view path) {
  std::string key;
  key.reserve(path.size() + 1);
  while (!path.empty()) {
    const std::size_t end = path.find_first_of("/\\");
    const std::string_view segment = path.substr(0, end);
    // Empty and "." segments vanish, so "a//./b\c" becomes "/a/b/c"; ".." is kept as an ordinary
    // segment.
    if (!segment.empty() && segment != ".") {
      key.push_back('/');
      key.append(segment);
    }
    path.remove_prefix(end == std::string_view::npos ? path.size() : end + 1);
  }
  // A path of nothing but separators forms the root key "/".
  return key.empty() ? std::string("/") : key;
}

Response answer(const Bundle& bundle, std::string_view origin, std::string_view url) {
  const std::string path = requestPath(url, origin);
  // For path "guide" the keys are "/guide", "/guide.html", "/guide/index.html", then
  // "/index.html".
  const std::array candidates{
      formKey(path),
      formKey(path + ".html"),
      formKey(path + "/index.html"),
      formKey(startPage),
  };
  for (const std::string& key : candidates) {
    // A key whose stream fails to decode reads as absent, so the next candidate is tried.
    std::optional<ByteBuffer> plain = bundle.read(key);
    if (!plain) {
      continue;
    }
    // Only HTML is checked and repaired; scripts and other types pass through byte for byte.
    if (key.ends_with(".html")) {
      const std::string_view bytes(reinterpret_cast<const char*>(plain->bytes().data()),
                                   plain->size());
      if (!isValidUtf8(bytes)) {
        *plain = bytesOf(toValidUtf8(bytes));
      }
    }
    // The type comes from the key that matched, so "guide" answered by "/guide.html" is sent as
    // text/html.
    return respond(200, origin, mediaType(key), std::move(*plain));
  }
  // Reached only when not even the start page is present and decodable.
  return respond(500, origin, "text/plain", bytesOf("asset not found: " + path));
}

}  // namespace tarnwick::bundle
