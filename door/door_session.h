#pragma once
// The door layer's one record per program: configuration, the caller and
// connection from the drop file, what is kept for the write-back, the
// program's identity and the running state of the door routines.
// Flags follow their field's convention: -1/0 for most door flags, 1/0 for
// localOnly, isSysop, inChat, fossilMode, helpShown, hangUp.

#include <cstdint>
#include <string>

#include "door/dropfile/values.h"
#include "platform/line.h"

namespace vyndar {

struct DoorSession {
  // Identity, set by the program before DoorInit.
  std::string doorTitle;
  std::string doorShortName;
  std::string doorVersion;
  int16_t keyboardTimeout = 0;

  // Command line and configuration.
  std::string commandLine;  // the options after the configuration path, upper-cased
  std::string configPath;
  // Whether the caller gets only the changes of his screen: 1 always, -1
  // never, 0 as the connect rate says (door/caller_output.h).
  int16_t screenChanges = 0;
  int16_t irqNumber = 0;
  int16_t fossilMode = 0;
  CallerCharset callerCharset = CallerCharset::Cp437;
  std::string badNodeWord;  // a "/NODE=" word without a node number, for the log
  std::string dropFilePath;
  int16_t dropFileKind = 0;
  std::string bbsName;
  std::string sysopFirstName;
  std::string sysopLastName;
  std::string sysopName;

  // The caller and the connection.
  std::string callerName;
  std::string firstName;
  std::string lastName;
  std::string location;
  std::string homePhone;
  std::string dataPhone;
  std::string password;  // only ever written back, never shown or logged
  int16_t userRecord = 0;
  int16_t isSysop = 0;
  int32_t securityLevel = 0;
  int16_t timesOn = 0;
  std::string lastCallDate;
  int16_t pageLength = 0;
  int32_t uploadCount = 0;
  int32_t downloadCount = 0;
  int16_t minutesAllowed = 0;
  int16_t minutesUsed = 0;
  std::string logonTime;
  int16_t logonMinute = 0;
  std::string baudText;
  std::string lockedBaudText;
  std::string comPortText;
  int16_t comPort = 0;
  int16_t nodeNumber = 0;
  int16_t errorCorrecting = 0;
  std::string graphicsText;
  int16_t printerOn = 0;
  int16_t pageBell = 0;
  int16_t callerAlarm = 0;

  // Everything the drop-file readers keep for the write-back.
  DropFileValues kept;

  // PCBoard drop files (PCBOARD.SYS and USERS.SYS) and the aliases some
  // formats carry.
  int32_t downloadLimit = 0;   // bytes: PCBOARD.SYS gives it in units of 1024
  std::string usersFilePath;   // the BBS's user file, from PCBOARD.DAT
  std::string callerLogPath;   // the node caller log without the node number
  int16_t usersSysVersion = 0;
  std::string aliasName;

  // Output and input state.
  int16_t cursorRow = 1;
  int16_t cursorCol = 1;
  int16_t ansiMode = 0;
  int16_t colourMode = 0;
  // 1 once a monochrome caller has taken colour in this visit (the front
  // end asks); the drop file's own setting stays in graphicsText.
  int16_t callerChoseColour = 0;
  int16_t localOnly = 0;
  int16_t localDisplay = 0;
  std::string inputResult;
  // Seconds on the monotonic clock (Clock::MonotonicMilliseconds / 1000)
  // of the caller's or the sysop's last key.
  int64_t lastKeyTime = 0;
  int16_t keepLineAfterInput = 0;
  int16_t inChat = 0;

  // Time. The visit began at doorStartMonotonicMs on the monotonic clock,
  // doorStartMinute is its minute of the day; the minutes in the door are
  // counted on the monotonic clock, the minutes used add those from logon
  // to doorStartMinute.
  int16_t doorStartMinute = 0;
  int64_t doorStartMonotonicMs = 0;
  int16_t timeAdjust = 0;
  int16_t minutesInDoor = 0;
  int16_t minutesLeft = 0;

  // Sysop side. sysopAtKeyboard 1: the local keyboard is the sysop's, so
  // the keys that give power (shell, time, level) work; 0 in a session the
  // drop file calls local, where the one at the door's terminal is the
  // caller.
  int16_t sysopAtKeyboard = 0;
  std::string pcbExitFlag = " ";
  int16_t helpShown = 0;

  // DOOR32.SYS: the connection as the host names it (comm type 0 none,
  // 1 serial, 2 telnet) and its handle, from which the line is chosen
  // (door/caller_line.h).
  int16_t commType = 0;
  int32_t commHandle = -1;

  // The session log: the program's own name (set by main) and the line the
  // caller was found on.
  std::string programName;
  std::string callerLineName;

  // Why the run could not go on, in words for the sysop: main writes it
  // to standard error. With checkOnly (--check) DoorInit's refusals end in
  // StartUpRefused before they show or write anything.
  std::string failureReason;
  bool checkOnly = false;

  // Session end.
  int16_t hangUp = 0;
  int16_t pendingErrorCode = 0;      // a run-time error not yet logged
  int32_t pendingErrorLocation = 0;
  std::string pendingErrorText;      // what failed, in the failure's own words
};

}  // namespace vyndar
