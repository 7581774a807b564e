#pragma once
// The ways a run ends. Nothing below main exits or execs: a routine that
// never returns throws one of these, and main (or a test) catches it.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vyndar {

// The session is over; main restores the terminal and exits with this code.
struct SessionEnded {
  int exitCode = 0;
};

// Replace this program with another one (the same arguments), with these
// environment variables set for it.
struct StartOtherProgram {
  std::string program;
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> environment{};
};

// The error trap has shown and logged a failure; the program ends at once,
// without the drop-file write-back.
struct AbortedByError {
  int code = 0;
  int location = 0;
};

// While the door only checks what a session would find (--check), a
// start-up refusal ends the check here instead of on the screen.
struct StartUpRefused {
  std::string reason;
};

// A failure the routines do not handle themselves. The code is one of the
// error-trap table's codes (53 file not found, 61 disk full, 62 input past
// end, 9 subscript out of range, ...); location says where it happened.
class RuntimeFailure : public std::runtime_error {
 public:
  RuntimeFailure(int code, int location, const std::string& what = "")
      : std::runtime_error(what.empty() ? "run-time failure " + std::to_string(code) : what),
        code_(code),
        location_(location),
        text_(what) {}
  int code() const { return code_; }
  int location() const { return location_; }
  // What failed in the failure's own words ("cannot open Mscore.dat:
  // Permission denied"); empty when it was given none.
  const std::string& text() const { return text_; }

 private:
  int code_;
  int location_;
  std::string text_;
};

// Well-known error codes.
enum ErrorCode : int {
  ERR_ILLEGAL_FUNCTION_CALL = 5,
  ERR_OUT_OF_MEMORY = 7,
  ERR_SUBSCRIPT = 9,
  ERR_DEVICE_IO = 57,
  ERR_FILE_NOT_FOUND = 53,
  ERR_DISK_FULL = 61,
  ERR_INPUT_PAST_END = 62,
  ERR_BAD_RECORD_NUMBER = 63,
  ERR_BAD_FILE_NAME = 64,
  ERR_DEVICE_UNAVAILABLE = 68,
  ERR_PERMISSION_DENIED = 70,
  ERR_PATH_ACCESS = 75,
};

}  // namespace vyndar
