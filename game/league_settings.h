#pragma once
// The league settings, league.cfg in the game directory: which league this
// board plays in, under which id and name, and the folders the BBS's mailer
// sends from and receives into. Without the file the board plays alone and
// nothing of the league happens.
//
// One setting a line, "name = value"; empty lines and lines that begin
// with '#' are comments. Lines end in LF or CR LF. A path is kept whole,
// blanks included, and is taken from the game directory when relative.
//
//   league = Outer Rim              the league's name, as every board writes it
//   board = nrelay                  this board's id: letters, digits, '-', '_'
//   board-name = Northern Relay     shown beside its players (default: the id)
//   inbound = /var/spool/ftn/in     the folder the mailer receives into
//   outbound = /var/spool/ftn/box   a member: the folder its records go out from
//   member = rim2 /var/spool/ftn/r2 the hub: one line per member board, its id
//                                   and the folder whose files go to it
//   key = 64 hexadecimal digits     optional: the league's shared key
//
// A board has either "outbound" (a member) or "member" lines (the hub),
// never both. A file holding the key must not be readable by every user.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/league_key.h"

namespace vyndar {

constexpr std::size_t LEAGUE_NAME_MAX = 30;
constexpr std::size_t BOARD_ID_MAX = 16;
constexpr std::size_t BOARD_NAME_MAX = 30;

struct LeagueMember {
  std::string board;
  std::string outbound;
};

struct LeagueSettings {
  std::string league;
  std::string board;
  std::string boardName;
  std::string inbound;
  std::string outbound;               // a member's
  std::vector<LeagueMember> members;  // the hub's
  std::optional<LeagueKey> key;

  bool IsHub() const { return !members.empty(); }
};

// The settings from the file's bytes; throws LeagueError naming the line
// and what is wrong with it (never the key's digits).
LeagueSettings ParseLeagueSettings(std::string_view bytes);

// league.cfg of the current directory, or nothing when there is none.
// Throws LeagueError when it cannot be read, is no regular file, is too
// large, can be changed by every user, holds the key and can be read by
// every user, or does not parse.
std::optional<LeagueSettings> ReadLeagueSettings();

// Whether the current directory has a league.cfg at all (however it reads).
bool LeagueIsSetUp();

// Letters, digits, '-' and '_', 1 to BOARD_ID_MAX of them.
bool IsBoardId(std::string_view text);

}  // namespace vyndar
