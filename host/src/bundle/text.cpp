/*
 * Text helpers for request paths and HTML bodies: percent-decoding, a UTF-8 check, and a repair
 * that swaps each ill-formed sequence for U+FFFD. The check and the repair both judge sequences
 * through sequenceLength, so they agree on what is valid; the check also skips ASCII runs a word
 * at a time.
 */
#include "bundle/text.hpp"

#include <cstdint>
#include <cstring>
#include <optional>

namespace tarnwick::bundle {

namespace {

std::optional<unsigned> hexValue(char c) {
  if (c >= '0' && c <= '9') {
    return static_cast<unsigned>(c - '0');
  }
  if (c >= 'a' && c <= 'f') {
    return static_cast<unsigned>(c - 'a' + 10);
  }
  if (c >= 'A' && c <= 'F') {
    return static_cast<unsigned>(c - 'A' + 10);
  }
  return std::nullopt;
}

// U+FFFD, the Unicode replacement character, in UTF-8.
constexpr std::string_view replacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at the front of `bytes`, or of the
// maximal prefix of one (then `valid` is false); see Unicode table 3-7.
std::size_t sequenceLength(std::string_view bytes, bool& valid) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  valid = true;
  if (lead < 0x80) {
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0, C1, F5 to FF and bare continuation bytes fall to the else branch as one invalid byte.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The second byte's range is narrowed to rule out overlong forms after E0 and F0, surrogates
    // after ED, and code points above U+10FFFF after F4.
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    valid = false;
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    // A sequence cut short by the end of input fails here too; returning i covers the whole
    // maximal prefix, so "\xE2\x82A" gives 2, which becomes one U+FFFD, and the "A" is kept.
    const bool inRange = i < bytes.size() && byte(i) >= low && byte(i) <= high;
    if (!inRange) {
      valid = false;
      return i;
    }
    // Only the second byte has a narrowed range; later bytes are plain continuation bytes.
    low = 0x80;
    high = 0xBF;
  }
  return length;
}

// Length of the run of ASCII bytes at the front, eight bytes at a time.
std::size_t asciiPrefix(std::string_view bytes) noexcept {
  constexpr std::uint64_t highBits = 0x8080808080808080U;
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= bytes.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    // memcpy reads a word at any alignment.
    std::memcpy(&word, bytes.data() + i, sizeof word);
    if ((word & highBits) != 0) {
      break;
    }
  }
  // Finishes the tail shorter than a word, or finds the exact byte inside the word that had a high
  // bit set.
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) {
    ++i;
  }
  return i;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    bytes.remove_prefix(asciiPrefix(bytes));
    if (bytes.empty()) {
      break;
    }
    bool valid = false;
    bytes.remove_prefix(sequenceLength(bytes, valid));
    if (!valid) {
      return false;
    }
  }
  return true;
}

std::string percentDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs two characters after "%"; "%zz" or a trailing "%4" is copied as it stands.
    const bool escape = text[i] == '%' && i + 2 < text.size();
    const auto high = escape ? hexValue(text[i + 1]) : std::nullopt;
    const auto low = escape ? hexValue(text[i + 2]) : std::nullopt;
    if (high && low) {
      // The decoded byte can have any value, including 0 or one that is not UTF-8.
      decoded.push_back(static_cast<char>((*high << 4U) | *low));
      i += 2;
    } else {
      decoded.push_back(text[i]);
    }
  }
  return decoded;
}

std::string toValidUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    bool valid = false;
    const std::size_t length = sequenceLength(bytes, valid);
    if (valid) {
      text.append(bytes.substr(0, length));
    } else {
      text.append(replacement);
    }
    // length is at least 1, so the loop always advances, and an invalid prefix of several bytes
    // becomes a single U+FFFD.
    bytes.remove_prefix(length);
  }
  return text;
}

}  // namespace tarnwick::bundle
