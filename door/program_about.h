#pragma once
// What a door program tells of itself: its name and version for --version,
// its usage for --help, and for --check the files it keeps in the game
// directory besides the door's own logs.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vyndar {

struct EnvironmentVariable {
  std::string_view name;
  std::string_view help;
};

struct ProgramAbout {
  std::string_view name;     // the program's file name, "vyndar10"
  std::string_view title;    // the game's name
  std::string_view version;  // "1.0"
  // --help's lines ahead of the words, options and variables every door
  // program shares: the usage, what the program is, its command lines.
  std::string_view usage;
  // The program's own environment variables, besides the door's.
  std::span<const EnvironmentVariable> environment{};
  // The names of the files the program writes in the game directory.
  std::function<std::vector<std::string>()> gameFiles{};
};

}  // namespace vyndar
