/*
 * Looks up a program by name, builds its argument list and hands the process over to it with
 * execv. A failed lookup or a failed exec ends in a RuntimeFailure, its code taken from the
 * error-trap table.
 */
#include "platform/linux/replace_program.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/outcome.h"

namespace vyndar {
namespace {

bool IsExecutableFile(const std::filesystem::path& path) {
  std::error_code error;
  // A directory can pass the X_OK test too, hence the regular-file test. With the error_code
  // overload a missing path gives false instead of throwing.
  return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

int ErrorCodeOfFailedStart(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return ERR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM: return ERR_PERMISSION_DENIED;
    case ENOMEM:
    case E2BIG: return ERR_OUT_OF_MEMORY;
    default: return ERR_PATH_ACCESS;
  }
}

}  // namespace

std::optional<std::filesystem::path> FindProgram(const std::string& name,
                                                 const std::filesystem::path& currentDirectory,
                                                 const std::filesystem::path& programDirectory) {
  for (const std::filesystem::path& directory : {currentDirectory, programDirectory}) {
    std::filesystem::path candidate = directory / name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::filesystem::path RunningProgramDirectory() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // On failure the path is empty, and FindProgram's join then leaves the bare name, which is
  // relative to the current directory.
  return error ? std::filesystem::path() : self.parent_path();
}

void ReplaceProgram(const std::string& name, const std::vector<std::string>& arguments) {
  std::error_code error;
  std::filesystem::path currentDirectory = std::filesystem::current_path(error);
  std::optional<std::filesystem::path> program =
      FindProgram(name, currentDirectory, RunningProgramDirectory());
  if (!program) throw RuntimeFailure(ERR_FILE_NOT_FOUND, 0, "cannot find the program " + name);

  // Owns the characters argv points into, so it must not grow once the pointers are taken.
  std::vector<std::string> texts{program->string()};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  // execv returns only on failure; errno is copied before building the message can change it.
  int failure = errno;
  throw RuntimeFailure(
      ErrorCodeOfFailedStart(failure), 0,
      "cannot start " + program->string() + ": " + std::generic_category().message(failure));
}

}  // namespace vyndar
