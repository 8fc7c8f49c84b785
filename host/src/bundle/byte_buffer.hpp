#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace tarnwick::bundle {

// Bytes in one block from malloc. Appending grows the block with realloc,
// which extends or remaps a large block instead of copying it into fresh
// memory, and the block can be handed to C code that frees it with free().
class ByteBuffer {
 public:
  ByteBuffer() noexcept = default;
  // The block is made by the first append, with at least this capacity; made
  // that late it lies above what the caller allocated meanwhile (a decoder's
  // window, say), where the allocator can usually grow it in place.
  explicit ByteBuffer(std::size_t firstCapacity) noexcept;
  explicit ByteBuffer(std::span<const std::uint8_t> bytes);
  ByteBuffer(ByteBuffer&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)),
        firstCapacity_(other.firstCapacity_) {}
  ByteBuffer& operator=(ByteBuffer&& other) noexcept;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;
  ~ByteBuffer();

  // Adds the bytes at the end, doubling the capacity when it runs out.
  void append(std::span<const std::uint8_t> bytes);

  [[nodiscard]] std::span<const std::uint8_t> bytes() const noexcept { return {data_, size_}; }
  [[nodiscard]] std::size_t size() const noexcept { return size_; }

  // Gives up the block; the caller frees it with std::free().
  [[nodiscard]] std::uint8_t* release() noexcept;

 private:
  void reserve(std::size_t capacity);

  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::size_t firstCapacity_ = 0;
};

}  // namespace tarnwick::bundle
