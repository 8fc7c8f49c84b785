// Unpacks the fuzzer's bytes as a Brotli stream and compares the result with
// a decode that is handed the whole stream at once: the block-by-block feeding
// must neither lose nor add a byte, nor take a stream the decoder refuses.
#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "bundle/unpack.hpp"

namespace {

// A few bytes can stand for gigabytes; streams that unpack to more are not
// unpacked at all.
constexpr std::size_t largestPlain = std::size_t{64} << 20;

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const noexcept { BrotliDecoderDestroyInstance(state); }
};

struct Reference {
  bool tooLarge = false;
  std::optional<std::vector<std::uint8_t>> plain;  // nothing: refused
};

Reference decodeWhole(std::span<const std::uint8_t> stream) {
  const std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  std::vector<std::uint8_t> plain;
  std::array<std::uint8_t, 65536> block{};
  std::size_t availableIn = stream.size();
  const std::uint8_t* nextIn = stream.data();
  for (;;) {
    std::size_t availableOut = block.size();
    std::uint8_t* nextOut = block.data();
    const auto result = BrotliDecoderDecompressStream(decoder.get(), &availableIn, &nextIn,
                                                      &availableOut, &nextOut, nullptr);
    plain.insert(plain.end(), block.data(), nextOut);
    if (plain.size() > largestPlain) {
      return {.tooLarge = true, .plain = std::nullopt};
    }
    if (result == BROTLI_DECODER_RESULT_SUCCESS) {
      return {.plain = availableIn == 0 ? std::optional(std::move(plain)) : std::nullopt};
    }
    if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
      return {};  // damaged, or cut short
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span stream(data, size);
  const Reference expected = decodeWhole(stream);
  if (expected.tooLarge) {
    return 0;
  }
  const auto plain = tarnwick::bundle::unpack(stream);
  if (plain.has_value() != expected.plain.has_value() ||
      (plain && !std::ranges::equal(plain->bytes(), *expected.plain))) {
    __builtin_trap();
  }
  return 0;
}
