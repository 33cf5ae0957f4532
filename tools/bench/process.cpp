/*
 * Starts a program with its standard output and error joined in one pipe, then follows it by
 * reading that pipe to a given line or to its end. All reading goes through ReadLine, which keeps
 * the latest line for the error messages. A nonzero id_ marks a child that has not been waited for
 * yet.
 */
#include "bench/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <stdexcept>
#include <utility>

namespace bench {

Process::Process(std::vector<std::string> command) : name_(command.front()) {
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  int ends[2];
  // Close-on-exec keeps both ends out of the new program; the copies made by dup2 below lack that
  // flag and stay open.
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) posix_spawn_file_actions_adddup2(&actions, ends[1], stream);
  const int failure = posix_spawnp(&id_, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a writing end, reading would never reach the end of the output.
  close(ends[1]);
  if (failure) {
    close(ends[0]);
    throw std::runtime_error("cannot start " + name_);
  }
  output_ = fdopen(ends[0], "r");
}

Process::~Process() {
  // Reading on after the signal keeps the child from blocking on a full pipe as it shuts down.
  if (id_ != 0 && kill(id_, SIGTERM) == 0) {
    while (ReadLine()) continue;
    waitpid(id_, nullptr, 0);
  }
  std::fclose(output_);
}

bool Process::ReadLine() {
  char line[1024];
  // A line over 1023 characters arrives in pieces.
  if (!std::fgets(line, sizeof line, output_)) return false;
  lastLine_ = line;
  return true;
}

void Process::AwaitLine(std::string_view text) {
  while (ReadLine()) {
    if (lastLine_.find(text) != std::string::npos) return;
  }
  throw std::runtime_error(name_ + " ended early: " + lastLine_);
}

void Process::AwaitEnd() {
  while (ReadLine()) continue;
  int status = 0;
  // Clears id_, so that the destructor neither signals nor awaits a process that is already
  // reaped.
  waitpid(std::exchange(id_, 0), &status, 0);
  if (status != 0) throw std::runtime_error(name_ + " failed: " + lastLine_);
}

double Process::ProcessorSeconds() const {
  clockid_t clock;
  timespec used;
  if (clock_getcpuclockid(id_, &clock) != 0 || clock_gettime(clock, &used) != 0) {
    throw std::runtime_error(name_ + " has ended");
  }
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

}  // namespace bench
