// A program that the benchmark starts and watches from outside. It is stopped when this goes out of scope.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

class Process {
 public:
  explicit Process(std::vector<std::string> command);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Reads its output up to a line that holds the text. Throws if it ends first.
  void AwaitLine(std::string_view text);
  // Throws unless it succeeds.
  void AwaitEnd();

  std::string id() const { return std::to_string(id_); }
  // Of all its threads, so far.
  double ProcessorSeconds() const;

 private:
  bool ReadLine();

  std::string name_, lastLine_;
  pid_t id_ = 0;
  std::FILE* output_ = nullptr;
};

}  // namespace bench
