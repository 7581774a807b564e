/*
 * Answers from what a test has set, except FileExists, which asks the real disk.
 */
#include "platform/fake/fake_system.h"

#include <filesystem>

namespace vyndar {

std::string FakeSystem::Environment(const std::string& name) {
  const auto found = environment.find(name);
  return found == environment.end() ? std::string() : found->second;
}

bool FakeSystem::FileExists(const std::string& path) {
  std::error_code error;
  // With the error argument, a failed lookup gives false instead of throwing.
  return std::filesystem::is_regular_file(path, error);
}

void FakeSystem::RunShell() {
  ++shellsRun;
  if (duringShell) duringShell();
}

}  // namespace vyndar
