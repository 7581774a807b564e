#pragma once
// A fresh directory of a test's own, removed with everything in it when the
// test ends. Tests run in parallel, so each one works in its own.

#include <filesystem>
#include <string>

namespace vyndar::e2e {

class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Copies the files of `source` (subdirectories too) in here.
  void CopyFrom(const std::filesystem::path& source);
  // Writes a file in here and returns its path.
  std::filesystem::path Write(const std::string& name, const std::string& contents);

 private:
  std::filesystem::path path_;
};

}  // namespace vyndar::e2e
