#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bundle/bundle.hpp"
#include "bundle/perfect_hash.hpp"

namespace tarnwick::testing {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes(std::string_view text);

// One complete Brotli stream of the text, as the build packs documents.
Bytes compressed(std::string_view text);

// A bundle made in the test from (key, stored bytes) pairs.
class BundleFixture {
 public:
  explicit BundleFixture(std::vector<std::pair<std::string, Bytes>> documents);
  BundleFixture(const BundleFixture&) = delete;
  BundleFixture& operator=(const BundleFixture&) = delete;
  BundleFixture(BundleFixture&&) = delete;
  BundleFixture& operator=(BundleFixture&&) = delete;
  ~BundleFixture() = default;

  [[nodiscard]] const bundle::Bundle& get() const { return bundle_; }

 private:
  std::vector<std::pair<std::string, Bytes>> documents_;
  std::vector<bundle::Entry> entries_;
  bundle::PerfectHash hash_;
  bundle::Bundle bundle_;
};

}  // namespace tarnwick::testing
