/*
 * Turns the error log into a report that borrows the clock, which must outlive it.
 */
#include "game/league_error.h"

#include "door/error_log.h"
#include "door/printable_text.h"

namespace vyndar {

LeagueReport ReportToErrorLog(Clock& clock) {
  return [&clock](const std::string& text) {
    AppendToErrorLog("League: " + PrintableText(text), clock.Now());
  };
}

}  // namespace vyndar
