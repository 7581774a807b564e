#pragma once
// The door layer's one record per program, its fields grouped by how long
// they hold: the program's identity, the configuration, the caller from the
// drop file, what is kept for the write-back, the output state, the time,
// the sysop's side and the end.
// Flags follow their field's convention: -1/0 for most door flags, 1/0 for
// localOnly, isSysop, inChat, fossilMode, helpShown, hangUp.

#include <cstdint>
#include <string>

#include "door/dropfile/values.h"
#include "platform/line.h"

namespace vyndar {

struct DoorSession {
  // Identity: the program's own, set by main and the program before
  // DoorInit.
  std::string doorTitle;
  std::string doorShortName;
  std::string doorVersion;
  std::string programName;  // for the session log
  int16_t keyboardTimeout = 0;

  // Configuration: the command line and the configuration file, read at
  // start-up and not changed after.
  std::string commandLine;  // the options after the configuration path, upper-cased
  std::string configPath;
  // With checkOnly (--check) DoorInit's refusals end in StartUpRefused
  // before they show or write anything.
  bool checkOnly = false;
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

  // The caller and the connection, from the drop file; the sysop's keys
  // change the level, the time and the switches.
  std::string callerName;
  std::string firstName;
  std::string lastName;
  std::string aliasName;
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
  int32_t downloadLimit = 0;  // bytes: PCBOARD.SYS gives it in units of 1024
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
  // DOOR32.SYS: the connection as the host names it (comm type 0 none,
  // 1 serial, 2 telnet) and its handle, from which the line is chosen
  // (door/caller_line.h).
  int16_t commType = 0;
  int32_t commHandle = -1;
  std::string callerLineName;  // the line the caller was found on, for the session log
  // PCBoard's own files beside its drop files.
  std::string usersFilePath;  // the BBS's user file, from PCBOARD.DAT
  std::string callerLogPath;  // the node caller log without the node number
  int16_t usersSysVersion = 0;

  // Kept lines: everything the drop-file readers keep for the write-back.
  DropFileValues kept;

  // Output state: the caller's screen and keyboard as the door routines
  // leave them from one call to the next.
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

  // Time. The visit began at doorStartMonotonicMs on the monotonic clock,
  // doorStartMinute is its minute of the day; the minutes in the door are
  // counted on the monotonic clock, the minutes used add those from logon
  // to doorStartMinute.
  int16_t doorStartMinute = 0;
  int64_t doorStartMonotonicMs = 0;
  int16_t timeAdjust = 0;
  int16_t minutesInDoor = 0;
  int16_t minutesLeft = 0;

  // Sysop. sysopAtKeyboard 1: the local keyboard is the sysop's, so the
  // keys that give power (shell, time, level) work; 0 in a session the drop
  // file calls local, where the one at the door's terminal is the caller.
  int16_t sysopAtKeyboard = 0;
  std::string pcbExitFlag = " ";
  int16_t helpShown = 0;
  int16_t inChat = 0;

  // End: how the session ends, and what is still to be logged.
  int16_t hangUp = 0;
  // A failure of the program's last action at the call's end, logged once
  // the drop file is back.
  int16_t pendingErrorCode = 0;
  int32_t pendingErrorLocation = 0;
  std::string pendingErrorText;  // what failed, in the failure's own words
  // Why the run could not go on, in words for the sysop: main writes it
  // to standard error.
  std::string failureReason;
};

}  // namespace vyndar
