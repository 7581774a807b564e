// The visit handed on as one line of named whole numbers, in a fixed order:
//   pid=4242 start=81234567 minute=725 adjust=-15 level=52 printer=-1
//   page=0 alarm=-1 display=-1 exit=none colour=1
// (one line; broken here to fit). start is the monotonic clock's reading
// in milliseconds, minute the minute of the day at the start of the visit,
// exit PCBoard's exit request ("X", "N", "none" for none, "kept" for a
// value of the drop file's own that the sysop has not changed), colour 1
// when the caller took colour.

#include "door/visit.h"

#include <array>
#include <charconv>
#include <optional>

namespace vyndar {

namespace {

constexpr std::size_t LONGEST_TEXT = 256;
// The minutes in the door are a 16-bit number.
constexpr int64_t LONGEST_VISIT_MS = int64_t{INT16_MAX} * 60'000;
constexpr int64_t LAST_MINUTE_OF_DAY = 1439;

constexpr std::array<std::string_view, 11> NAMES = {"pid",     "start",   "minute", "adjust",
                                                    "level",   "printer", "page",   "alarm",
                                                    "display", "exit",    "colour"};
enum Field { PID, START, MINUTE, ADJUST, LEVEL, PRINTER, PAGE, ALARM, DISPLAY, EXIT, COLOUR };

std::string ExitWord(const std::string& flag) {
  if (flag == "X" || flag == "N") return flag;
  return flag == " " ? "none" : "kept";
}

// The values in the order of NAMES, when the text has exactly those
// fields, each once, one blank between them.
std::optional<std::array<std::string_view, NAMES.size()>> Values(std::string_view text) {
  std::array<std::string_view, NAMES.size()> values;
  for (std::size_t i = 0; i < NAMES.size(); ++i) {
    const std::size_t end = i + 1 < NAMES.size() ? text.find(' ') : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view field = text.substr(0, end);
    if (field.size() <= NAMES[i].size() || !field.starts_with(NAMES[i]) ||
        field[NAMES[i].size()] != '=') {
      return std::nullopt;
    }
    values[i] = field.substr(NAMES[i].size() + 1);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return values;
}

// A whole number in decimal, nothing else, from `least` to `most`.
std::optional<int64_t> Number(std::string_view text, int64_t least, int64_t most) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < least || value > most) return std::nullopt;
  return value;
}

std::optional<int16_t> Switch(std::string_view text) {
  const std::optional<int64_t> value = Number(text, -1, 0);
  if (!value) return std::nullopt;
  return static_cast<int16_t>(*value);
}

}  // namespace

std::string VisitText(const DoorSession& session, int processId) {
  const auto field = [](std::string_view name, const std::string& value) {
    return std::string(name) + "=" + value;
  };
  const auto number = [&](Field which, int64_t value) {
    return field(NAMES[which], std::to_string(value)) + " ";
  };
  return number(PID, processId) + number(START, session.doorStartMonotonicMs) +
         number(MINUTE, session.doorStartMinute) + number(ADJUST, session.timeAdjust) +
         number(LEVEL, session.securityLevel) + number(PRINTER, session.printerOn) +
         number(PAGE, session.pageBell) + number(ALARM, session.callerAlarm) +
         number(DISPLAY, session.localDisplay) + field(NAMES[EXIT], ExitWord(session.pcbExitFlag)) +
         " " + field(NAMES[COLOUR], std::to_string(session.callerChoseColour == 1 ? 1 : 0));
}

bool TakeVisit(std::string_view text, int processId, int64_t monotonicNowMs, DoorSession& session) {
  if (text.empty() || text.size() > LONGEST_TEXT) return false;
  const auto values = Values(text);
  if (!values) return false;
  const auto& v = *values;

  const std::optional<int64_t> pid = Number(v[PID], processId, processId);
  const std::optional<int64_t> start =
      Number(v[START], monotonicNowMs - LONGEST_VISIT_MS, monotonicNowMs);
  const std::optional<int64_t> minute = Number(v[MINUTE], 0, LAST_MINUTE_OF_DAY);
  const std::optional<int64_t> adjust = Number(v[ADJUST], INT16_MIN, INT16_MAX);
  const std::optional<int64_t> level = Number(v[LEVEL], INT32_MIN, INT32_MAX);
  const std::optional<int16_t> printer = Switch(v[PRINTER]);
  const std::optional<int16_t> page = Switch(v[PAGE]);
  const std::optional<int16_t> alarm = Switch(v[ALARM]);
  const std::optional<int16_t> display = Switch(v[DISPLAY]);
  const std::string_view exit = v[EXIT];
  const bool exitKnown = exit == "X" || exit == "N" || exit == "none" || exit == "kept";
  const std::optional<int64_t> colour = Number(v[COLOUR], 0, 1);
  if (!pid || !start || !minute || !adjust || !level || !printer || !page || !alarm || !display ||
      !exitKnown || !colour) {
    return false;
  }

  session.doorStartMonotonicMs = *start;
  session.doorStartMinute = static_cast<int16_t>(*minute);
  session.timeAdjust = static_cast<int16_t>(*adjust);
  session.securityLevel = static_cast<int32_t>(*level);
  session.printerOn = *printer;
  session.pageBell = *page;
  session.callerAlarm = *alarm;
  session.localDisplay = *display;
  if (exit == "none") session.pcbExitFlag = " ";
  if (exit == "X" || exit == "N") session.pcbExitFlag = std::string(exit);
  if (*colour == 1) {
    session.callerChoseColour = 1;
    session.colourMode = -1;
  }
  return true;
}

}  // namespace vyndar
