#include "door/config_file.h"

#include "door/dropfile_text.h"
#include "door/dropfile_values.h"
#include "platform/outcome.h"

namespace vyndar {

std::string ReplacePlaceholders(std::string text,
                                const std::function<std::string(const std::string&)>& environment) {
  for (const char* name : {"PCBDRIVE", "PCBDIR", "PCBNODE", "WCNODEID"}) {
    const std::string placeholder = std::string("%") + name + "%";
    if (const auto at = text.find(placeholder); at != std::string::npos) {
      text.replace(at, placeholder.size(), environment(name));
    }
  }
  return text;
}

Configuration ReadConfiguration(const std::string& path,
                                const std::function<std::string(const std::string&)>& environment) {
  DropFileValues file;
  ReadDropFileLines(path, 6, LOCATION_CONFIGURATION, file);
  if (file.lines.size() < 4) {
    throw RuntimeFailure(ERR_INPUT_PAST_END, LOCATION_CONFIGURATION,
                         "the configuration file " + path + " has fewer than four lines");
  }
  Configuration configuration;
  configuration.dropFilePath = StripBlanks(ReplacePlaceholders(file.Line(1), environment));
  configuration.bbsName = file.Stripped(2);
  configuration.sysopFirstName = file.Stripped(3);
  configuration.sysopLastName = file.Stripped(4);
  if (file.lines.size() >= 5) configuration.portLine = file.Stripped(5);
  if (file.lines.size() >= 6) configuration.nodeLine = file.Stripped(6);
  return configuration;
}

}  // namespace vyndar
