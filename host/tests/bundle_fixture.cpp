/*
 * Builds bundles in memory for tests. compressed makes one Brotli stream at quality 11. entriesOf
 * pairs each key with its stored bytes. hashOf builds a perfect hash over the keys and throws when
 * none can be found. BundleFixture builds these one after another in its constructor and keeps
 * each as a member.
 */
#include "bundle_fixture.hpp"

#include <brotli/encode.h>

#include <stdexcept>

namespace tarnwick::testing {

namespace {

bundle::PerfectHash hashOf(const std::vector<bundle::Entry>& entries) {
  std::vector<std::string_view> keys;
  keys.reserve(entries.size());
  for (const auto& entry : entries) {
    keys.push_back(entry.key);
  }
  auto hash = bundle::buildPerfectHash(keys);
  if (!hash) {
    throw std::runtime_error("no perfect hash for the fixture keys");
  }
  return std::move(*hash);
}

std::vector<bundle::Entry> entriesOf(const std::vector<std::pair<std::string, Bytes>>& documents) {
  std::vector<bundle::Entry> entries;
  entries.reserve(documents.size());
  for (const auto& [key, stream] : documents) {
    entries.push_back({key, stream});
  }
  return entries;
}

}  // namespace

Bytes bytes(std::string_view text) { return {text.begin(), text.end()}; }

Bytes compressed(std::string_view text) {
  constexpr int quality = 11;
  constexpr int windowBits = 22;
  // The buffer starts at Brotli's upper bound plus 16 spare bytes, and resize then trims it to the
  // size the encoder reports.
  Bytes stream(BrotliEncoderMaxCompressedSize(text.size()) + 16);
  std::size_t size = stream.size();
  if (BrotliEncoderCompress(quality, windowBits, BROTLI_MODE_GENERIC, text.size(),
                            reinterpret_cast<const std::uint8_t*>(text.data()), &size,
                            stream.data()) == BROTLI_FALSE) {
    throw std::runtime_error("cannot compress the fixture text");
  }
  stream.resize(size);
  return stream;
}

// Members are initialized in the order they are declared, and each one here is built from the one
// before it, so the four member declarations must keep this order.
BundleFixture::BundleFixture(std::vector<std::pair<std::string, Bytes>> documents)
    : documents_(std::move(documents)),
      entries_(entriesOf(documents_)),
      hash_(hashOf(entries_)),
      bundle_(entries_, hash_.seeds, hash_.slots) {}

}  // namespace tarnwick::testing
