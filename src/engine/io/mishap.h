// Trouble with the profile's files that the player ought to hear of. Any thread may report; the app shows it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct Mishap {
  enum class Kind { CannotWrite, Damaged, BadSettings };

  Kind kind;
  std::filesystem::path file;  // A damaged one under the name that it is kept by.
  // What is wrong with a settings file, and on which line, when it has one.
  std::string fault = {};
  int line = 0;

  bool operator==(const Mishap&) const = default;
};

// One already waiting is not added again: a process that never takes them (the server alone) keeps no growing list.
void ReportMishap(Mishap mishap);
// Those since the last call.
std::vector<Mishap> TakeMishaps();

}  // namespace engine
