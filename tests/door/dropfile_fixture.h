#pragma once
// Drop-file tests: a door whose session is as fresh as at program start,
// in a directory of its own, with helpers to put drop files there and read
// back what the door wrote.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/door/door_fixture.h"

namespace vyndar {

class DropFileTest : public DoorTest {
 protected:
  DropFileTest() {
    session = DoorSession{};
    clock.Set({2026, 3, 21, 21, 7, 33});
  }

  static std::string FixturePath(const std::string& name) {
    return std::string(VYNDAR_FIXTURES) + "/" + name;
  }

  static std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  // Puts the bytes into this test's directory as `name`; returns its path.
  std::string Put(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = directory / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // Copies a fixture into this test's directory under its own name.
  std::string PutFixture(const std::string& fixture) {
    return Put(std::filesystem::path(fixture).filename().string(), ReadBytes(FixturePath(fixture)));
  }

  // Reads the drop file at `path` as DoorInit would after the configuration.
  void ReadDropFile(const std::string& path) {
    session.dropFilePath = path;
    door.GetSys();
  }

  std::string Written(const std::string& name) { return ReadBytes(directory / name); }
};

}  // namespace vyndar
