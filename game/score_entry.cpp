#include "game/score_entry.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/league_result.h"
#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "platform/outcome.h"
#include "platform/random_name.h"
#include "platform/regular_file.h"
#include "platform/text.h"

namespace vyndar {

namespace {

// Where a failure with the score table, the list or a kept result is
// reported to happen.
constexpr int SCORE_TABLE_LOCATION = 190;
constexpr int HALL_OF_FAME_LOCATION = 191;
constexpr int KEPT_RESULT_LOCATION = 192;

constexpr int LOCK_TRY_INTERVAL_MS = 100;

constexpr std::string_view KEPT_RESULT_END = ".result";
constexpr std::size_t KEPT_RESULT_MAX_BYTES = 1024;

struct KeptResult {
  std::string path;
  MissionResult result;
};

std::string Describe(const MissionResult& result) {
  return "the result of " + result.entry.name + " (" + std::to_string(result.entry.score) + ")";
}

void Note(Door& door, const ReplacementNote& note) {
  if (note) door.NoteInErrorLog(*note);
}

// The wall clock in nanoseconds since 1970, as 16 hexadecimal digits: the
// names of kept results sort in the order they were kept, across the
// nodes too (the files' own times are too coarse for that).
std::string SortableNow() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  char digits[24];
  std::snprintf(digits, sizeof digits, "%016llx",
                static_cast<unsigned long long>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  return digits;
}

// Keeps the result in a file of its own (its place line, then the mission
// number): its name, or nothing when it cannot be written (`why` then
// says why).
std::optional<std::string> KeepResult(const MissionResult& result, std::string& why) {
  const std::string path = std::string(SCORE_TABLE_FILE) + "." + SortableNow() + "." +
                           UnguessableName() + std::string(KEPT_RESULT_END);
  try {
    // A new file in a directory that takes one: never rewritten in place.
    (void)ReplaceFileAtomically(
        path, FormatPlace(result.entry) + "\r\n" + std::to_string(result.mission) + "\r\n",
        KEPT_RESULT_LOCATION);
    return path;
  } catch (const RuntimeFailure& failure) {
    why = failure.what();
    return std::nullopt;
  }
}

bool IsKeptResultName(const std::string& name) {
  const std::string start = std::string(SCORE_TABLE_FILE) + ".";
  return name.size() > start.size() + KEPT_RESULT_END.size() && name.starts_with(start) &&
         name.ends_with(KEPT_RESULT_END);
}

// Reads one kept result; nothing when it is gone meanwhile or is none (a
// file planted under such a name, a link): that one is logged and removed.
std::optional<KeptResult> ReadKeptResult(Door& door, const std::string& path) {
  std::string problem;
  try {
    const FileContents contents =
        ReadRegularFile(path, KEPT_RESULT_MAX_BYTES, {.followLinks = false, .ownUserOnly = true},
                        KEPT_RESULT_LOCATION);
    const std::size_t placeEnd =
        std::min(contents.bytes.find_first_of("\r\n"), contents.bytes.size());
    const std::string line = contents.bytes.substr(0, placeEnd);
    if (const std::optional<ScoreEntry> entry = ReadPlace(line); entry && !contents.cut) {
      // A result kept without a mission line: the mission is not known.
      const std::size_t missionStart =
          std::min(contents.bytes.find_first_not_of("\r\n", placeEnd), contents.bytes.size());
      const int mission = LeadingNumber(std::string_view(contents.bytes).substr(missionStart));
      return KeptResult{path, {*entry, mission >= 1 && mission <= 5 ? mission : 0}};
    }
    problem = path + " holds no result";
  } catch (const RuntimeFailure& failure) {
    if (failure.code() == ERR_FILE_NOT_FOUND) return std::nullopt;  // entered by another node
    problem = failure.what();
  }
  door.NoteInErrorLog(problem + ": it is removed and not entered");
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return std::nullopt;
}

// Every result kept in the game directory, in the order they were kept.
std::vector<KeptResult> KeptResults(Door& door) {
  std::vector<KeptResult> kept;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(".", error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!IsKeptResultName(name)) continue;
    if (std::optional<KeptResult> result = ReadKeptResult(door, name)) kept.push_back(*result);
  }
  std::sort(kept.begin(), kept.end(),
            [](const KeptResult& a, const KeptResult& b) { return a.path < b.path; });
  return kept;
}

// The table as it is stored, or a fresh one; what does not read is logged.
std::pair<std::string, ScoreTable> StoredTable(Door& door) {
  const std::optional<std::string> found = FindScoreTable();
  if (!found) return {std::string(SCORE_TABLE_FILE), ScoreTable{}};
  ScoreTableReading reading = ReadScoreTableFile(*found, SCORE_TABLE_LOCATION);
  if (reading.problem) door.NoteInErrorLog(*reading.problem);
  return {*found, reading.table};
}

// Under the lock: the kept results and `unkept` (a result whose file could
// not be written) go in, both files are written, the kept files go.
void EnterUnderLock(Door& door, const std::optional<MissionResult>& unkept) {
  const std::vector<KeptResult> kept = KeptResults(door);
  if (kept.empty() && !unkept) return;
  auto [tablePath, table] = StoredTable(door);
  const ListFile list = ListFileFor(table.hallOfFameFile);
  if (list.problem) door.NoteInErrorLog(*list.problem);

  std::vector<MissionResult> entered;
  for (const KeptResult& result : kept) entered.push_back(result.result);
  if (unkept) entered.push_back(*unkept);
  for (const MissionResult& result : entered) EnterResult(table, result.entry);

  Note(door, WriteScoreTable(tablePath, table, SCORE_TABLE_LOCATION));
  try {
    Note(door, WriteHallOfFame(table, door.PlatformClock().Now(), HALL_OF_FAME_LOCATION));
  } catch (const RuntimeFailure& failure) {
    door.NoteInErrorLog(std::string("the hall-of-fame list is not written: ") + failure.what());
  }
  for (const KeptResult& result : kept) {
    std::error_code ignored;
    std::filesystem::remove(result.path, ignored);
  }
  const LeagueReport toErrorLog = ReportToErrorLog(door.PlatformClock());
  for (const MissionResult& result : entered) {
    SendLeagueResult(result.entry, result.mission, door.PlatformClock().Now(), toErrorLog);
  }
}

// The lock, or nothing (logged) when it cannot be had.
std::optional<FileLock> TakeLock(Door& door, ScoreLockWait wait, std::string& why) {
  const std::string lockFile(SCORE_LOCK_FILE);
  try {
    // Tries often: nodes that finish together would otherwise all try at
    // the same whole seconds, and only one of them get in each time.
    for (int waitedMs = 0;; waitedMs += LOCK_TRY_INTERVAL_MS) {
      if (std::optional<FileLock> lock = FileLock::TryToTake(lockFile, SCORE_TABLE_LOCATION)) {
        return lock;
      }
      if (wait == ScoreLockWait::None || waitedMs >= SCORE_LOCK_WAIT_SECONDS * 1000) break;
      door.CheckTime();
      door.CheckCarrier();
      door.PlatformClock().WaitForInput({}, LOCK_TRY_INTERVAL_MS);
    }
    why = lockFile + " is held by another process";
    if (wait == ScoreLockWait::WithChecks) {
      why += " for " + std::to_string(SCORE_LOCK_WAIT_SECONDS) + " seconds";
    }
  } catch (const RuntimeFailure& failure) {
    why = failure.what();
  }
  return std::nullopt;
}

}  // namespace

void EnterMissionResult(Door& door, const MissionResult& result, ScoreLockWait wait) {
  std::string whyNotKept;
  const std::optional<std::string> kept = KeepResult(result, whyNotKept);
  std::string whyNoLock;
  const std::optional<FileLock> lock = TakeLock(door, wait, whyNoLock);
  if (lock) {
    EnterUnderLock(door, kept ? std::nullopt : std::optional<MissionResult>(result));
  } else if (kept) {
    door.NoteInErrorLog(whyNoLock + ": " + Describe(result) + " is kept in " + *kept +
                        " and entered at the next chance");
  } else {
    door.NoteInErrorLog(whyNoLock + ", and " + Describe(result) + " cannot be kept (" + whyNotKept +
                        "): it is not entered");
  }
}

void EnterKeptResults(Door& door) {
  bool any = false;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(".", error), end; !error && entry != end;
       entry.increment(error)) {
    any = any || IsKeptResultName(entry->path().filename().string());
  }
  if (!any) return;
  std::string whyNoLock;
  const std::optional<FileLock> lock = TakeLock(door, ScoreLockWait::None, whyNoLock);
  if (!lock) return;  // the node that holds it enters them
  // The caller came to play: a score file that fails here is logged, and
  // the results stay kept for the next mission end.
  try {
    EnterUnderLock(door, std::nullopt);
  } catch (const RuntimeFailure& failure) {
    door.NoteInErrorLog(std::string("the kept results are not entered: ") + failure.what());
  }
}

}  // namespace vyndar
