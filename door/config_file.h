#pragma once
// The configuration file: line 1 the drop file's path, line 2 the BBS's
// name, lines 3 and 4 the sysop's first and last name, and for GTUSER.BBS
// only lines 5 and 6, the port and the node. In line 1 the placeholders
// %PCBDRIVE%, %PCBDIR%, %PCBNODE% and %WCNODEID% stand for the environment
// variables of those names.

#include <functional>
#include <optional>
#include <string>

namespace vyndar {

struct Configuration {
  std::string dropFilePath;  // as written, placeholders replaced
  std::string bbsName;
  std::string sysopFirstName;
  std::string sysopLastName;
  std::optional<std::string> portLine;  // line 5, when the file has one
  std::optional<std::string> nodeLine;  // line 6, when the file has one
};

// Where a failure of the configuration file is reported.
constexpr int LOCATION_CONFIGURATION = 10;

// Reads the file; `environment` gives a variable's value (empty when it is
// not set). A file that cannot be read or has fewer than four lines is a
// RuntimeFailure.
Configuration ReadConfiguration(const std::string& path,
                                const std::function<std::string(const std::string&)>& environment);

// Replaces the first occurrence of each placeholder, in the order above.
std::string ReplacePlaceholders(std::string text,
                                const std::function<std::string(const std::string&)>& environment);

}  // namespace vyndar
