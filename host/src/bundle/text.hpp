#pragma once

#include <string>
#include <string_view>

namespace tarnwick::bundle {

// Each "%" followed by two hexadecimal digits becomes that byte; everything
// else, a lone "%" included, is kept as it is.
std::string percentDecode(std::string_view text);

// Whether the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes) noexcept;

// The bytes read as UTF-8, each maximal invalid subsequence replaced by U+FFFD
// (the same replacement a browser's decoder makes).
std::string toValidUtf8(std::string_view bytes);

}  // namespace tarnwick::bundle
