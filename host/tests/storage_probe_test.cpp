/*
 * Checks whyNotWritable, which returns nothing when a folder can be written and a reason when it
 * cannot. A writable folder is left empty and a missing one is created with its parents. A file in
 * the folder's place, or above it, is reported. A read-only folder is reported by a child process,
 * which first drops root if it runs as root.
 */
#include "shell/posix/storage_probe.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "temp_folder.hpp"

namespace tarnwick::shell::storage {
namespace {

TEST(StorageProbe, WritableFolderLeavesNothingBehind) {
  const testing::TempFolder root;
  EXPECT_EQ(whyNotWritable(root.path()), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_empty(root.path()));
}

TEST(StorageProbe, MissingFolderIsCreated) {
  const testing::TempFolder root;
  const auto folder = root.path() / "profile" / "storage";
  EXPECT_EQ(whyNotWritable(folder), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(StorageProbe, FileWhereTheFolderShouldBeIsReported) {
  const testing::TempFolder root;
  const auto folder = root.path() / "storage";
  std::ofstream(folder) << "not a folder";
  EXPECT_NE(whyNotWritable(folder), std::nullopt);
  EXPECT_NE(whyNotWritable(folder / "inside"), std::nullopt);
}

// Permissions do not bind root, so as root the probe runs as another user.
TEST(StorageProbe, ReadOnlyFolderIsReported) {
  const testing::TempFolder root;
  const auto folder = root.path() / "storage";
  std::filesystem::create_directory(folder);
  // The folder gets read and search for everyone but write for no one.
  ASSERT_EQ(::chmod(folder.c_str(), S_IRUSR | S_IXUSR | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH), 0);
  // mkdtemp makes the root owner-only; adding search for group and others lets the child reach the
  // folder inside once it is nobody.
  ASSERT_EQ(::chmod(root.path().c_str(), S_IRWXU | S_IXGRP | S_IXOTH), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t nobody = 65534;
    // Only root needs to switch users, since other users are already bound by the permissions.
    if (::geteuid() == 0 && ::setresuid(nobody, nobody, nobody) != 0) {
      ::_exit(2);
    }
    ::_exit(whyNotWritable(folder).has_value() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(folder.c_str(), S_IRWXU);
  // Write on the folder has already been restored, before any assertion can return early, so
  // TempFolder can still remove it.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "1: reported, 0: not reported, 2: could not change user";
}

}  // namespace
}  // namespace tarnwick::shell::storage
