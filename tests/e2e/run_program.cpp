/*
 * Starts a program with fork and execve, gathers its two output streams until both pipes close or
 * the time runs out, then reaps it and turns its wait status into an exit code. RunProgram
 * prepares the arguments, environment and pipes before the fork, and Exec completes the setup in
 * the child and never returns. One poll loop serves both pipes, so a child that fills one while
 * the other is idle does not block for good.
 */
#include "tests/e2e/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vyndar::e2e {
namespace {

// The pointers lead into the strings of `texts`, which must outlive them unchanged.
std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

[[noreturn]] void Exec(const ProgramToRun& program, char** argv, char** envp, int out, int error) {
  const int null = open("/dev/null", O_RDONLY);
  // The copies made by dup2 lack the close-on-exec flag, so they survive execve while the pipe's
  // own descriptors close.
  dup2(null, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(error, STDERR_FILENO);
  if (!program.workingDirectory.empty() && chdir(program.workingDirectory.c_str()) != 0) _exit(127);
  if (program.inChild) program.inChild();
  execve(program.path.c_str(), argv, envp);
  _exit(127);
}

}  // namespace

ProgramRun RunProgram(const ProgramToRun& program) {
  std::vector<std::string> argumentTexts{program.path};
  argumentTexts.insert(argumentTexts.end(), program.arguments.begin(), program.arguments.end());
  std::vector<std::string> environmentTexts = program.environment;
  std::vector<char*> argv = NullTerminated(argumentTexts);
  std::vector<char*> envp = NullTerminated(environmentTexts);

  int out[2];
  int error[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(error, O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  }
  const pid_t child = fork();
  if (child == 0) Exec(program, argv.data(), envp.data(), out[1], error[1]);
  // While the parent held a write end, read would never report the end of the output.
  close(out[1]);
  close(error[1]);

  ProgramRun run;
  const auto deadline = std::chrono::steady_clock::now() + program.timeout;
  pollfd pipes[2] = {{out[0], POLLIN, 0}, {error[0], POLLIN, 0}};
  std::string* into[2] = {&run.out, &run.error};
  int open = 2;
  bool late = false;
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      late = true;
      break;
    }
    if (poll(pipes, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(pipes[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        into[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(pipes[i].fd);
        // poll skips a negative descriptor, so the other pipe can go on alone.
        pipes[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& pipe : pipes) {
    if (pipe.fd >= 0) close(pipe.fd);
  }
  if (late) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // exitCode keeps its -1; the output read before the time-out is still returned.
  if (late) return run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace vyndar::e2e
