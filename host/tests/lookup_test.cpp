/*
 * Checks lookup in the embedded bundle and the perfect hash behind it. Known keys are found and
 * carry their own key, while near misses give null. Every generated key lands in a slot of its own
 * that points back to it, repeated keys are refused, and an empty bundle neither finds nor reads
 * anything.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bundle/bundle.hpp"
#include "bundle/perfect_hash.hpp"
#include "bundle_fixture.hpp"

namespace tarnwick {
namespace {

TEST(EmbeddedLookup, FindsOnlyExactKeys) {
  const bundle::Bundle& documents = bundle::embeddedBundle();
  for (const char* key : {"/index.html", "/vendor/jspdf.umd.min.js",
                          "/vendor/jspdf.plugin.autotable.min.js", "/vendor/lucide.js"}) {
    const bundle::Entry* entry = documents.find(key);
    ASSERT_NE(entry, nullptr) << key;
    EXPECT_EQ(entry->key, key);
  }
  // Each near miss differs from a real key only by case, a slash, a trailing space or a cut
  // suffix, so only byte-for-byte equal keys may match.
  for (const char* key : {"", "/", "index.html", "/index.htm", "/index.html ", "/INDEX.HTML",
                          "/vendor/lucide.js/", "//vendor/lucide.js", "/vendor/lucide"}) {
    EXPECT_EQ(documents.find(key), nullptr) << key;
  }
  // A key with an embedded NUL is compared over its whole length.
  EXPECT_EQ(documents.find(std::string_view("/index.html\0x", 13)), nullptr);
}

TEST(PerfectHash, GivesEveryKeyASlotOfItsOwn) {
  for (const std::size_t count : {1U, 2U, 4U, 5U, 17U, 64U, 1000U}) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
      names.push_back("/doc" + std::to_string(i) + ".js");
    }
    const std::vector<std::string_view> keys(names.begin(), names.end());
    const auto hash = bundle::buildPerfectHash(keys);
    ASSERT_TRUE(hash) << count;
    EXPECT_LE(hash->slots.size(), 4 * count);
    std::set<std::size_t> used;
    for (const auto& key : keys) {
      // A lookup takes two steps: the key's bucket picks a seed, and that seed together with the
      // key picks the slot.
      const std::uint32_t seed = hash->seeds[bundle::bucketOf(key, hash->seeds.size())];
      const std::size_t slot = bundle::slotOf(key, seed, hash->slots.size());
      EXPECT_TRUE(used.insert(slot).second) << key;
      // A slot holds the key's index plus one, so a stored 3 names keys[2].
      EXPECT_EQ(keys[hash->slots[slot] - 1], key);
    }
  }
}

TEST(PerfectHash, RefusesRepeatedKeys) {
  const std::vector<std::string_view> keys{"/a.js", "/b.js", "/a.js"};
  EXPECT_FALSE(bundle::buildPerfectHash(keys));
}

TEST(BundleLookup, EmptyTableFindsNothing) {
  const bundle::Bundle empty({}, {}, {});
  EXPECT_EQ(empty.find("/index.html"), nullptr);
  EXPECT_FALSE(empty.read("/index.html"));
}

}  // namespace
}  // namespace tarnwick
