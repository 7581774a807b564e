#pragma once
// Values the drop-file readers keep so that the write-back can return the
// file with the caller's new time and everything else unchanged.
//
// A text drop file is kept whole, line by line, as the BBS wrote it: the
// write-back takes every line it does not fill itself from here, so such a
// line goes back byte for byte (a number too large for any field included),
// and each line keeps the line end it came with.
//
// The PCBoard files are binary records; each record is kept byte for byte
// and the write-back changes only its own fields in it.

#include <string>
#include <vector>

namespace vyndar {

struct DropFileValues {
  // The lines of the text drop file without their line ends, at most the
  // format's number of lines (every line of a DOOR.SYS); lines[0] is line 1.
  std::vector<std::string> lines;
  // The end of each line as read: "\r\n", "\n", or empty for a last line
  // that had none.
  std::vector<std::string> lineEnds;

  // Line `number` (from 1) as read; empty when the file was shorter.
  std::string Line(int number) const;
  // The same, stripped of leading and trailing blanks.
  std::string Stripped(int number) const;

  // PCBOARD.SYS record 1 as read (128 bytes).
  std::string pcboardSysRecord;
  // The caller's record of the BBS's user file (400 bytes); empty when the
  // host has no such file.
  std::string userFileRecord;
  // USERS.SYS record 1 as far as the file holds it (258 or 285 bytes).
  std::string usersSysRecord;
};

}  // namespace vyndar
