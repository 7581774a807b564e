#pragma once
// Records as the mailer received them into the inbound folder. Only files
// named as league records are ever touched there: the folder also holds
// the BBS's mail.

#include <string>
#include <vector>

namespace vyndar {

// The names of the league records in the folder, in name order. A folder
// that cannot be read is a LeagueError.
std::vector<std::string> ReceivedLeagueFiles(const std::string& inbound);

// A received file's bytes; throws LeagueError when it is a link, no
// regular file, or larger than a record can be.
std::string ReadReceivedRecord(const std::string& path);

// Moves a received file that did not read into league/refused/, under its
// own name or, when that is taken, with ".1", ".2", ... added; returns
// where it went. A file that cannot be moved is a LeagueError: it stays
// where it is, to be reported again.
std::string MoveAside(const std::string& path);

}  // namespace vyndar
