// Answers a request address made of the fuzzer's bytes from a small bundle
// shaped like the page's, and checks what every answer must hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bundle/answer.hpp"
#include "bundle/text.hpp"
#include "bundle_fixture.hpp"
#include "lib/config.hpp"

namespace {

using tarnwick::testing::compressed;

constexpr std::string_view origin = tarnwick::config::pageOrigin;

// The start page holds a byte that is not UTF-8, so answering it repairs the
// text; the others are found by their own key, by ".html" and by "/index.html".
const tarnwick::bundle::Bundle& documents() {
  static const tarnwick::testing::BundleFixture fixture({
      {"/index.html", compressed("<!doctype html><title>Tarnwick \xff</title>")},
      {"/vendor/lucide.js", compressed("var lucide = {};")},
      {"/help.html", compressed("<p>help</p>")},
      {"/guide/index.html", compressed("<p>guide</p>")},
  });
  return fixture.get();
}

std::string_view textOf(const tarnwick::bundle::ByteBuffer& body) {
  return {reinterpret_cast<const char*>(body.bytes().data()), body.size()};
}

bool holds(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// A key is "/" or "/"-separated segments, none of them empty or ".".
bool wellFormedKey(std::string_view key) {
  return key == "/" || (key.starts_with('/') && !key.ends_with('/') && !key.ends_with("/.") &&
                        !holds(key, "//") && !holds(key, "/./"));
}

void check(bool holds) {
  if (!holds) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view url(reinterpret_cast<const char*>(data), size);

  const std::string path = tarnwick::bundle::requestPath(url, origin);
  check(tarnwick::bundle::isValidUtf8(path));
  check(wellFormedKey(tarnwick::bundle::formKey(path)));

  // The start page is present, so every request gets a document.
  const tarnwick::bundle::Response response = tarnwick::bundle::answer(documents(), origin, url);
  check(response.status == 200);
  check(response.headers.size() == 2 && response.headers[0].second == origin);
  check(response.body.size() > 0);
  if (response.headers[1].second == "text/html") {
    check(tarnwick::bundle::isValidUtf8(textOf(response.body)));
  }
  return 0;
}
