/*
 * Finds, reads and sets aside the league records in the mailer's inbound folder. The import lists
 * the names first, reads each file by its path, and hands one that is refused to the move into
 * league/refused/. Nothing is kept between calls, so the folders themselves are the only state,
 * and failures leave as LeagueError.
 */
#include "game/league_inbound.h"

#include <algorithm>
#include <filesystem>

#include "game/league_error.h"
#include "game/league_files.h"
#include "game/league_read_file.h"
#include "game/league_record.h"

namespace vyndar {

namespace fs = std::filesystem;

namespace {

constexpr int FREE_NAME_TRIES = 1000;

// A name in league/refused/ that no file has yet.
fs::path FreeRefusedName(const std::string& name) {
  const fs::path folder(LEAGUE_REFUSED_DIRECTORY);
  for (int copy = 0; copy < FREE_NAME_TRIES; ++copy) {
    const fs::path candidate = folder / (copy == 0 ? name : name + "." + std::to_string(copy));
    std::error_code error;
    // symlink_status looks at the link itself, so a link that points nowhere still counts as a
    // taken name. The names tried are "a.vdr", then "a.vdr.1" up to "a.vdr.999".
    if (!fs::exists(fs::symlink_status(candidate, error))) return candidate;
  }
  throw LeagueError("cannot be moved aside: " + folder.string() + " holds too many copies");
}

}  // namespace

std::vector<std::string> ReceivedLeagueFiles(const std::string& inbound) {
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator entry(inbound, error);
  for (const fs::directory_iterator end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    std::error_code statusError;
    // When the status cannot be read, is_directory gives false and the name stays in the list, so
    // that the trouble shows when the file is read.
    if (!IsLeagueRecordFileName(name) || entry->is_directory(statusError)) continue;
    names.push_back(name);
  }
  // Checked after the loop because both a failed opening and a failed step end it; without this a
  // half-read folder would pass for a complete list.
  if (error)
    throw LeagueError("the inbound folder " + inbound + " cannot be read: " + error.message());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadReceivedRecord(const std::string& path) {
  const std::optional<LeagueFileBytes> file = ReadLeagueFile(path, RECORD_SIZE_MAX, Links::Refuse);
  if (!file) throw LeagueError("is gone");
  return file->bytes;
}

std::string MoveAside(const std::string& path) {
  std::error_code error;
  fs::create_directories(std::string(LEAGUE_REFUSED_DIRECTORY), error);
  if (error) throw LeagueError("cannot be moved aside: " + error.message());
  const fs::path target = FreeRefusedName(fs::path(path).filename().string());
  fs::rename(path, target, error);
  if (error == std::errc::cross_device_link) {
    // The inbound folder is on another file system: copy, then remove. A
    // link is copied as the link, never as what it points to.
    if (fs::is_symlink(fs::symlink_status(path, error))) {
      fs::copy_symlink(path, target, error);
    } else {
      fs::copy_file(path, target, error);
    }
    // Each step overwrites the rename's error, so the received file is removed only after its copy
    // succeeded.
    if (!error) fs::remove(path, error);
  }
  if (error) throw LeagueError("cannot be moved aside: " + error.message());
  return target.string();
}

}  // namespace vyndar
