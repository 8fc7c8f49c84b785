/*
 * Checks that bundle::unpack restores text packed by the fixture's compressed helper and rejects
 * damaged streams.
 */
#include "bundle/unpack.hpp"

#include <gtest/gtest.h>

#include <string>

#include "bundle_fixture.hpp"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::compressed;

std::string sample(std::size_t size) {
  std::string text;
  text.reserve(size);
  // Appends "row N;" pieces whose N changes from row to row (i=1 gives "row 7919;") until the text
  // reaches size, so a size of 0 appends nothing.
  for (std::size_t i = 0; text.size() < size; ++i) {
    text += "row " + std::to_string(i * 7919 % 10007) + ";";
  }
  // Trims the last piece so the result is exactly size bytes.
  text.resize(size);
  return text;
}

TEST(Unpack, RestoresDocumentsOfEverySizeAroundTheBlockSize) {
  // 4095, 4096 and 4097 sit just below, at and just above 4096, and 8192 is twice it.
  for (const std::size_t size : {0U, 1U, 4095U, 4096U, 4097U, 8192U, 100000U}) {
    const std::string plain = sample(size);
    const auto unpacked = bundle::unpack(compressed(plain));
    ASSERT_TRUE(unpacked) << size;
    EXPECT_EQ(std::string(unpacked->bytes().begin(), unpacked->bytes().end()), plain) << size;
  }
}

TEST(Unpack, RejectsDamagedStreams) {
  const Bytes good = compressed(sample(20000));
  Bytes truncated(good.begin(), good.end() - 1);
  Bytes trailing = good;
  trailing.push_back(0);
  Bytes flipped = good;
  // Inverts every bit of the middle byte.
  flipped[flipped.size() / 2] ^= 0xFFU;
  for (const auto& [name, stream] :
       {std::pair{"empty", Bytes{}}, std::pair{"truncated", truncated},
        std::pair{"trailing byte", trailing}, std::pair{"flipped bits", flipped}}) {
    EXPECT_FALSE(bundle::unpack(stream)) << name;
  }
}

}  // namespace
}  // namespace tarnwick
