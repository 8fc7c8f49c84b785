/*
 * Keeps one malloc block with its size and capacity. append grows the block through reserve, moves
 * hand the block over and leave the source empty, and release passes it to the caller.
 */
#include "bundle/byte_buffer.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tarnwick::bundle {

ByteBuffer::ByteBuffer(std::size_t firstCapacity) noexcept : firstCapacity_(firstCapacity) {}

ByteBuffer::ByteBuffer(std::span<const std::uint8_t> bytes) { append(bytes); }

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
  if (this != &other) {
    std::free(data_);  // NOLINT(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    // The source keeps its firstCapacity_, so it can start a fresh block later.
    firstCapacity_ = other.firstCapacity_;
  }
  return *this;
}

ByteBuffer::~ByteBuffer() {
  std::free(data_);  // NOLINT(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
}

void ByteBuffer::reserve(std::size_t capacity) {
  // The block never shrinks.
  if (capacity <= capacity_) {
    return;
  }
  // NOLINTNEXTLINE(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
  void* grown = std::realloc(data_, capacity);
  // A failed realloc leaves the old block in place, so the buffer stays valid and unchanged.
  if (grown == nullptr) {
    throw std::bad_alloc();
  }
  data_ = static_cast<std::uint8_t*>(grown);
  capacity_ = capacity;
}

void ByteBuffer::append(std::span<const std::uint8_t> bytes) {
  // An empty append never allocates, so a buffer that is only given a first capacity holds no
  // block.
  if (bytes.empty()) {
    return;
  }
  if (size_ + bytes.size() > capacity_) {
    // With capacity 0 and firstCapacity 4096, a 10-byte append reserves 4096; at size 4000 and
    // capacity 4096, a 5000-byte append reserves max(9000, 8192, 4096) = 9000.
    reserve(std::max({size_ + bytes.size(), capacity_ * 2, firstCapacity_}));
  }
  std::memcpy(data_ + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

std::uint8_t* ByteBuffer::release() noexcept {
  // firstCapacity_ stays, so the next append allocates a new block.
  size_ = 0;
  capacity_ = 0;
  return std::exchange(data_, nullptr);
}

}  // namespace tarnwick::bundle
