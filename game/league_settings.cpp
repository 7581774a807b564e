/*
 * Turns the bytes of league.cfg into checked settings, or into a LeagueError that says where they
 * fail. The parser takes one line at a time, checking each value as it comes, and looks at how the
 * settings fit together once the last line is in. Reading the file adds checks of its permissions
 * around the parse.
 */
#include "game/league_settings.h"

#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "game/league_error.h"
#include "game/league_files.h"
#include "game/league_read_file.h"
#include "platform/text.h"

namespace vyndar {

namespace {

constexpr std::size_t SETTINGS_SIZE_MAX = 16 * 1024;
constexpr std::size_t LONGEST_LINE = 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// No control byte; bytes above 127 are code page 437 glyphs. With `asciiOnly`
// only the printable ASCII characters.
bool IsPrintable(std::string_view text, bool asciiOnly) {
  for (char c : text) {
    // Where char is signed, a byte above 127 is negative and would count as a control byte below
    // 32 without this cast.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127 || (asciiOnly && code > 127)) return false;
  }
  return true;
}

// A path the same as another after "." and ".." are resolved as words and
// a closing '/' is dropped.
std::string NormalPath(const std::string& path) {
  std::string normal = std::filesystem::path(path).lexically_normal().string();
  // "/var/spool/../in/" becomes "/var/in/" and then "/var/in", so both spellings compare equal.
  // The size test keeps the root "/" from becoming empty.
  if (normal.size() > 1 && normal.ends_with('/')) normal.pop_back();
  return normal;
}

// Good for one file: the settings are moved out at the end, and the names seen and the line number
// are not reset.
class SettingsParser {
 public:
  LeagueSettings Parse(std::string_view bytes) {
    int lineNumber = 0;
    while (!bytes.empty()) {
      ++lineNumber;
      const std::size_t end = bytes.find('\n');
      std::string_view line = bytes.substr(0, end);
      // A last line without LF takes all that is left, so the loop ends there too.
      bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
      if (line.ends_with('\r')) line.remove_suffix(1);
      // Set before the line is parsed, because Fail puts this number in its message. Comments and
      // empty lines count as well.
      line_ = lineNumber;
      ParseLine(line);
    }
    CheckWhole();
    return std::move(settings_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw LeagueError(std::string(LEAGUE_SETTINGS_FILE) + " line " + std::to_string(line_) + ": " +
                      what);
  }
  // For faults that belong to no single line, such as a setting that is missing.
  [[noreturn]] static void FailWhole(const std::string& what) {
    throw LeagueError(std::string(LEAGUE_SETTINGS_FILE) + ": " + what);
  }

  void ParseLine(std::string_view line) {
    if (line.size() > LONGEST_LINE) {
      Fail("longer than " + std::to_string(LONGEST_LINE) + " characters");
    }
    if (line.find('\0') != std::string_view::npos) Fail("holds a NUL byte");
    const std::string_view text = Trimmed(line);
    if (text.empty() || text.front() == '#') return;
    // The first '=' divides the line, so a value may hold more of them: "inbound = /in/a=b" gives
    // the folder "/in/a=b".
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) Fail("is not \"name = value\"");
    const std::string name = LowerCase(Trimmed(text.substr(0, equals)));
    const std::string_view value = Trimmed(text.substr(equals + 1));
    // Leaves before the duplicate check, since a hub has one such line for each member board.
    if (name == "member") return TakeMember(value);
    std::string* field = FieldNamed(name);
    // The key has no string field, so a null field means either the key or an unknown name; past
    // this test it can be the key alone.
    if (field == nullptr && name != "key") {
      Fail("unknown setting \"" + PrintableName(name) + "\"");
    }
    if (!seen_.insert(name).second) Fail("\"" + name + "\" is set twice");
    // An empty value is refused here, which lets CheckValue test just the upper sizes and lets
    // CheckWhole read an empty outbound as not set.
    if (value.empty()) Fail("\"" + name + "\" has no value");
    if (field == nullptr) return TakeKey(value);
    CheckValue(name, value);
    *field = std::string(value);
  }

  std::string* FieldNamed(const std::string& name) {
    if (name == "league") return &settings_.league;
    if (name == "board") return &settings_.board;
    if (name == "board-name") return &settings_.boardName;
    if (name == "inbound") return &settings_.inbound;
    if (name == "outbound") return &settings_.outbound;
    return nullptr;
  }

  // A setting's name as it may be told back: an unknown one is anyone's text.
  static std::string PrintableName(const std::string& name) {
    return IsPrintable(name, true) && name.size() <= 40 ? name : "?";
  }

  // The two folders pass unchecked, as a path may hold any character the line allows.
  void CheckValue(const std::string& name, std::string_view value) const {
    if (name == "league" && (value.size() > LEAGUE_NAME_MAX || !IsPrintable(value, true))) {
      Fail("the league's name must be 1 to " + std::to_string(LEAGUE_NAME_MAX) +
           " printable ASCII characters");
    }
    if (name == "board" && !IsBoardId(value)) {
      Fail("the board id must be 1 to " + std::to_string(BOARD_ID_MAX) +
           " letters, digits, '-' or '_'");
    }
    if (name == "board-name" && (value.size() > BOARD_NAME_MAX || !IsPrintable(value, false))) {
      Fail("the board's name must be 1 to " + std::to_string(BOARD_NAME_MAX) +
           " printable characters");
    }
  }

  void TakeKey(std::string_view value) {
    try {
      settings_.key = LeagueKey::FromHex(value);
    } catch (const LeagueError& error) {
      // Thrown again through Fail so that the message names the file and the line.
      Fail(error.what());
    }
  }

  // The first blank ends the id and the rest is the folder: "rim2 /var/my box" gives "rim2" and
  // "/var/my box". A value without a blank leaves the folder empty and is refused.
  void TakeMember(std::string_view value) {
    std::size_t blank = 0;
    while (blank < value.size() && !IsBlank(value[blank])) ++blank;
    const std::string_view board = value.substr(0, blank);
    const std::string_view folder = Trimmed(value.substr(blank));
    if (!IsBoardId(board) || folder.empty()) {
      Fail("\"member\" takes a board id and the folder whose files go to that board");
    }
    for (const LeagueMember& member : settings_.members) {
      if (member.board == board) Fail("member " + std::string(board) + " is listed twice");
    }
    settings_.members.push_back({std::string(board), std::string(folder)});
  }

  // Runs after the last line, because the settings may stand in any order and these rules compare
  // several of them.
  void CheckWhole() {
    for (const char* name : {"league", "board", "inbound"}) {
      if (!seen_.contains(name)) FailWhole("\"" + std::string(name) + "\" is not set");
    }
    if (settings_.boardName.empty()) settings_.boardName = settings_.board;
    const bool member = !settings_.outbound.empty();
    // Equal means both or neither: an outbound folder beside member lines, or no way out at all.
    // Exactly one of the two has to hold.
    if (member == settings_.IsHub()) {
      FailWhole(
          "set either \"outbound\" (a member board: the folder its records go out from) or one "
          "\"member\" line for each member board (the league's hub), not both");
    }
    for (const LeagueMember& other : settings_.members) {
      if (other.board == settings_.board) FailWhole("the hub lists itself as a member");
    }
    const std::string inbound = NormalPath(settings_.inbound);
    // With one folder for both directions the board's own outgoing records would lie among the
    // received ones.
    if (member && NormalPath(settings_.outbound) == inbound) {
      FailWhole("the inbound and the outbound folder are the same");
    }
    for (const LeagueMember& other : settings_.members) {
      if (NormalPath(other.outbound) == inbound) {
        FailWhole("the inbound folder is member " + other.board + "'s folder");
      }
    }
  }

  LeagueSettings settings_;
  // The names set so far, in lower case, so "Board" after "board" counts as a repeat. Member lines
  // are not entered.
  std::set<std::string> seen_;
  int line_ = 0;
};

[[noreturn]] void FailToRead(const std::string& what) {
  throw LeagueError(std::string(LEAGUE_SETTINGS_FILE) + ": " + what);
}

}  // namespace

// The id becomes part of a record's file name, so '/' and '.' must stay out. The ranges are
// written out to keep the answer independent of the locale.
bool IsBoardId(std::string_view text) {
  if (text.empty() || text.size() > BOARD_ID_MAX) return false;
  for (char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '-' && c != '_') return false;
  }
  return true;
}

LeagueSettings ParseLeagueSettings(std::string_view bytes) { return SettingsParser().Parse(bytes); }

bool LeagueIsSetUp() {
  struct stat status {};
  // lstat looks at the entry itself, so a symbolic link whose target is gone still counts as a
  // league.cfg.
  return ::lstat(std::string(LEAGUE_SETTINGS_FILE).c_str(), &status) == 0;
}

std::optional<LeagueSettings> ReadLeagueSettings() {
  std::optional<LeagueFileBytes> file;
  try {
    file = ReadLeagueFile(std::string(LEAGUE_SETTINGS_FILE), SETTINGS_SIZE_MAX, Links::Follow);
  } catch (const LeagueError& error) {
    FailToRead(error.what());
  }
  if (!file) return std::nullopt;
  // Comes before the parse: contents that any user could have written are not looked at.
  if ((file->mode & S_IWOTH) != 0) FailToRead("can be changed by every user (chmod o-w)");
  LeagueSettings settings = ParseLeagueSettings(file->bytes);
  // Has to follow the parse, which tells whether there is a key. Mode 0644 is accepted without a
  // key and refused with one; 0640 passes either way.
  if (settings.key && (file->mode & S_IROTH) != 0) {
    FailToRead("holds the league key and can be read by every user (chmod o-r)");
  }
  return settings;
}

}  // namespace vyndar
