#include "platform/find_file_any_case.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/text.h"

namespace vyndar {

std::optional<std::string> FindFileAnyCase(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (path.empty()) return std::nullopt;
  if (fs::is_regular_file(path, error)) return path;

  const fs::path configured(path);
  const std::string wanted = UpperCase(configured.filename().string());
  if (wanted.empty()) return std::nullopt;
  const fs::path directory =
      configured.has_parent_path() ? configured.parent_path() : fs::path(".");

  // Several names that differ only in case: the first in name order, so
  // the choice does not depend on the order of the directory.
  std::vector<std::string> matches;
  for (fs::directory_iterator entry(directory, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    std::error_code notAFile;
    if (UpperCase(name) == wanted && fs::is_regular_file(entry->path(), notAFile)) {
      matches.push_back(name);
    }
  }
  if (matches.empty()) return std::nullopt;
  std::sort(matches.begin(), matches.end());
  return configured.has_parent_path() ? (configured.parent_path() / matches.front()).string()
                                      : matches.front();
}

}  // namespace vyndar
