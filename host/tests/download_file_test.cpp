/*
 * Tests how download names are chosen and claimed, using a temporary folder for anything that
 * touches the disk. The pure cases cover numbering and the cutting of suggested names. The disk
 * cases show that reserve creates missing folders, never reuses or overwrites a name and reports a
 * folder it cannot make. firstFree offers a name without creating it, and roomRanOut reports full
 * only beyond the real free space.
 */
#include "shell/posix/download_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "temp_folder.hpp"

namespace tarnwick {
namespace {

namespace downloads = shell::downloads;

TEST(DownloadName, NumberGoesBeforeTheLastExtension) {
  struct Case {
    const char* name;
    unsigned number;
    const char* expected;
  };
  // Number 0 leaves the name unchanged. A name with only a leading dot counts as having no
  // extension, and a trailing dot keeps an empty extension after the number.
  for (const auto& [name, number, expected] : {
           Case{"quote.pdf", 0, "quote.pdf"},
           Case{"quote.pdf", 1, "quote (1).pdf"},
           Case{"quote.pdf", 12, "quote (12).pdf"},
           Case{"history.backup.csv", 2, "history.backup (2).csv"},
           Case{"README", 1, "README (1)"},
           Case{".hidden", 1, ".hidden (1)"},
           Case{"trailing.", 1, "trailing (1)."},
       }) {
    EXPECT_EQ(downloads::numbered(name, number), expected) << name << ' ' << number;
  }
}

TEST(DownloadName, KeepsOnlyTheLastComponent) {
  struct Case {
    const char* suggested;
    const char* expected;
  };
  // Each suggestion is cut to its last component; an empty result or ".." becomes "download".
  for (const auto& [suggested, expected] : {
           Case{"freight-quote.pdf", "freight-quote.pdf"},
           Case{"../../etc/passwd", "passwd"},
           Case{"/tmp/x.csv", "x.csv"},
           Case{"", "download"},
           Case{"..", "download"},
           Case{"folder/", "download"},
       }) {
    EXPECT_EQ(downloads::fileName(suggested), expected) << suggested;
  }
}

TEST(DownloadReserve, NeverReusesAName) {
  const testing::TempFolder temp;
  // The folder does not exist yet, so the first reserve must create it.
  const auto folder = temp.path() / "Downloads";  // created on first use
  std::vector<std::string> names;
  // Each call leaves its file behind, so the next call finds that name taken and moves to the next
  // number.
  for (int i = 0; i < 3; ++i) {
    const auto reserved = downloads::reserve(folder, "history.csv");
    ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(reserved));
    const auto& path = std::get<std::filesystem::path>(reserved);
    EXPECT_EQ(path.parent_path(), folder);
    EXPECT_TRUE(std::filesystem::exists(path));
    names.push_back(path.filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"history.csv", "history (1).csv", "history (2).csv"}));
}

TEST(DownloadReserve, SkipsAFileThatAlreadyExists) {
  const testing::TempFolder temp;
  std::ofstream(temp.path() / "quote.pdf") << "kept";
  const auto reserved = downloads::reserve(temp.path(), "quote.pdf");
  ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(reserved));
  EXPECT_EQ(std::get<std::filesystem::path>(reserved).filename(), "quote (1).pdf");
  std::ifstream kept(temp.path() / "quote.pdf");
  // The old content must be unchanged, which shows the exclusive open never truncated the existing
  // file.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

TEST(DownloadOffer, OffersTheFirstFreeNameWithoutClaimingIt) {
  const testing::TempFolder temp;
  // The "sub/" part is dropped, and the name that is offered is not created.
  EXPECT_EQ(downloads::firstFree(temp.path(), "sub/quote.pdf"), temp.path() / "quote.pdf");
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "quote.pdf"));
  std::ofstream(temp.path() / "quote.pdf") << "kept";
  std::ofstream(temp.path() / "quote (1).pdf") << "kept";
  EXPECT_EQ(downloads::firstFree(temp.path(), "quote.pdf"), temp.path() / "quote (2).pdf");
}

TEST(DownloadReserve, ReportsAFolderThatCannotBeMade) {
  const testing::TempFolder temp;
  // A regular file stands where a folder is needed, so create_directories fails and reserve gives
  // its error text.
  std::ofstream(temp.path() / "file") << "x";
  const auto reserved = downloads::reserve(temp.path() / "file" / "Downloads", "a.csv");
  EXPECT_TRUE(std::holds_alternative<std::string>(reserved));
}

// The folder's own free room stands between a file that fits and one that
// does not; a folder whose room cannot be told is never called full.
TEST(DownloadRoom, RunsOutOnlyPastTheFreeRoom) {
  const testing::TempFolder temp;
  const auto available = std::filesystem::space(temp.path()).available;
  EXPECT_FALSE(downloads::roomRanOut(temp.path(), 1));
  // Adding 1 GiB over the measured free space keeps the case true even if free space changes a
  // little between the two calls.
  EXPECT_TRUE(downloads::roomRanOut(temp.path(), available + (std::uintmax_t{1} << 30)));
  // A missing folder makes the space query fail, so even the largest length is not reported as
  // full.
  EXPECT_FALSE(downloads::roomRanOut(temp.path() / "missing", UINTMAX_MAX));
}

}  // namespace
}  // namespace tarnwick
