/*
 * Decodes one whole Brotli stream in memory, feeding the decoder input in slices of up to 4,096
 * bytes and draining whatever output it holds after each step into the result. The loop stops on
 * the decoder's verdict: success only counts when every input byte was consumed, and running out
 * of input before the stream ends, or any decoder error, gives nothing.
 */
#include "bundle/unpack.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <memory>

namespace tarnwick::bundle {

namespace {

constexpr std::size_t blockSize = 4096;

struct DecoderDeleter {
  void operator()(BrotliDecoderState* state) const noexcept { BrotliDecoderDestroyInstance(state); }
};

}  // namespace

std::optional<ByteBuffer> unpack(std::span<const std::uint8_t> stream) {
  const std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!decoder) {
    return std::nullopt;
  }
  ByteBuffer plain(stream.size());

  std::size_t fed = 0;
  std::size_t availableIn = 0;
  const std::uint8_t* nextIn = stream.data();
  for (;;) {
    // A new slice is fed only once the decoder has consumed the last one; a 10,000-byte stream
    // goes in as 4,096, 4,096 and 1,808 bytes.
    if (availableIn == 0 && fed < stream.size()) {
      nextIn = stream.data() + fed;
      availableIn = std::min(blockSize, stream.size() - fed);
      fed += availableIn;
    }
    // The decoder hands out what it has written to its own window, at most one
    // block at a time, so each byte is copied once, straight into the result.
    std::size_t availableOut = 0;
    // No output buffer is passed (zero space), so the decoder keeps its output and reports
    // NEEDS_MORE_OUTPUT when it has no room to go on.
    const auto result = BrotliDecoderDecompressStream(decoder.get(), &availableIn, &nextIn,
                                                      &availableOut, nullptr, nullptr);
    while (BrotliDecoderHasMoreOutput(decoder.get()) != BROTLI_FALSE) {
      std::size_t size = blockSize;
      const std::uint8_t* block = BrotliDecoderTakeOutput(decoder.get(), &size);
      plain.append({block, size});
    }
    switch (result) {
      case BROTLI_DECODER_RESULT_SUCCESS:
        // Bytes left after the stream's end make the whole input invalid.
        if (availableIn != 0 || fed != stream.size()) {
          return std::nullopt;
        }
        return plain;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        // All input given and more still wanted means the stream was cut short; an empty input
        // ends here too.
        if (fed == stream.size()) {
          return std::nullopt;
        }
        break;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        break;
      case BROTLI_DECODER_RESULT_ERROR:
      default:
        return std::nullopt;
    }
  }
}

}  // namespace tarnwick::bundle
