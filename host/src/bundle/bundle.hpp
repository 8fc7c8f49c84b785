#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "bundle/byte_buffer.hpp"

namespace tarnwick::bundle {

// A document: its path with a leading "/" and its bytes as one Brotli stream.
struct Entry {
  std::string_view key;
  std::span<const std::uint8_t> stream;
};

// A read-only table of documents keyed by path, looked up through a perfect
// hash fixed when the table was made (see perfect_hash.hpp).
class Bundle {
 public:
  constexpr Bundle(std::span<const Entry> entries, std::span<const std::uint32_t> seeds,
                   std::span<const std::uint16_t> slots) noexcept
      : entries_(entries), seeds_(seeds), slots_(slots) {}

  // The entry whose key is exactly `key`: one hash, one comparison, no allocation.
  [[nodiscard]] const Entry* find(std::string_view key) const noexcept;

  // The plain bytes of the document, unpacked anew on every call; nothing if
  // the key is absent or its stream does not decode.
  [[nodiscard]] std::optional<ByteBuffer> read(std::string_view key) const;

  [[nodiscard]] std::span<const Entry> entries() const noexcept { return entries_; }

 private:
  std::span<const Entry> entries_;
  std::span<const std::uint32_t> seeds_;
  std::span<const std::uint16_t> slots_;
};

// The page documents packed into this program when it was built.
const Bundle& embeddedBundle() noexcept;

}  // namespace tarnwick::bundle
