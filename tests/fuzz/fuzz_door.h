#pragma once
// What the fuzz targets share: a door on the platform fakes, a work
// directory of the process's own (the routines keep their files, the error
// log among them, in the current directory), and a way to run a routine
// that may end the run as the programs' main sees it end.
//
// A target's input is outside data; every way a run may end on bad data
// (the session ended, the error trap, a run-time failure for the trap, the
// other program started) is a sound result. Anything else that escapes, a
// crash, a hang or a sanitizer's report is a finding.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "door/door.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_console.h"
#include "platform/fake/fake_line.h"
#include "platform/fake/fake_system.h"
#include "platform/outcome.h"

namespace vyndar::fuzz {

inline std::string_view Bytes(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Makes a fresh temporary directory the current one, once per process; it
// is removed when the process ends normally.
inline void EnterWorkDirectory() {
  static const bool entered = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vyndar-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) std::abort();
    static const std::filesystem::path directory = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(directory, ignored);
    });
    return true;
  }();
  (void)entered;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A file of the source tree (a sample drop file), as its bytes.
inline std::string SourceFile(const std::string& relativePath) {
  const std::string path = std::string(VYNDAR_SOURCE_DIR) + "/" + relativePath;
  if (!std::filesystem::is_regular_file(path)) std::abort();
  return ReadFile(path);
}

inline void WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A property of the result that must hold; a broken one is a finding.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// Copies the game's screen files and replies (data/*.dat) into the work
// directory, once.
inline void PutGameData() {
  static const bool put = [] {
    for (const auto& entry : std::filesystem::directory_iterator(VYNDAR_SOURCE_DIR "/data")) {
      if (entry.path().extension() == ".dat") {
        std::filesystem::copy_file(entry.path(), entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
      }
    }
    return true;
  }();
  (void)put;
}

// Runs the routine; the ways a run ends as main expects them are results.
template <typename Routine>
void EndingAnyWay(Routine routine) {
  try {
    routine();
  } catch (const SessionEnded&) {
  } catch (const AbortedByError&) {
  } catch (const RuntimeFailure&) {
  } catch (const StartOtherProgram&) {
  }
}

// A door on fakes with a session as fresh as at program start.
struct FuzzDoor {
  FuzzDoor() {
    EnterWorkDirectory();
    line.Open({});
  }
  // A caller on an ANSI colour terminal, the local display on, an hour left.
  void CallerSession() {
    DoorSession& session = door.session;
    session.ansiMode = -1;
    session.colourMode = -1;
    session.localDisplay = -1;
    session.localOnly = 0;
    session.nodeNumber = 1;
    session.doorStartMinute = 12 * 60;
    session.logonMinute = 12 * 60;
    session.minutesAllowed = 60;
    session.minutesLeft = 60;
    session.keyboardTimeout = 180;
    session.dropFileKind = 5;  // a kind that writes nothing back
  }

  // The caller types the bytes one at a time, each while the program waits.
  void CallerTypes(std::string_view bytes) {
    for (char byte : bytes) line.answers.emplace_back(1, byte);
    clock.onWait = [this] { return line.DeliverNextAnswer(); };
  }

  // Puts the bytes into the work directory as the drop file `name`, reads
  // it as DoorInit does after the configuration, and writes it back as
  // DoorExit does after a hang-up.
  void ReadAndWriteBack(const std::string& name, std::string_view bytes) {
    WriteFile(name, bytes);
    door.session.dropFilePath = name;
    EndingAnyWay([&] {
      door.GetSys();
      door.session.hangUp = 1;
      door.WriteBackDropFile();
    });
  }

  FakeLine line;
  FakeConsole console;
  FakeClock clock;
  FakeSystem system;
  Door door{line, console, clock, system};
};

}  // namespace vyndar::fuzz
