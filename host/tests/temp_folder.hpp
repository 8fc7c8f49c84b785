/*
 * TempFolder makes a uniquely named folder with mkdtemp, which fills in the X's, and removes it
 * with all its contents when it goes out of scope. Copying and moving are deleted, so exactly one
 * object removes each folder.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tarnwick::testing {

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarnwick-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  TempFolder(TempFolder&&) = delete;
  TempFolder& operator=(TempFolder&&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    // Errors are ignored, so the destructor never throws.
    std::filesystem::remove_all(path_, ignored);
  }

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tarnwick::testing
