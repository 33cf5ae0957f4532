// The local server at its worst. It does its work, and then half of its replies are lost, come late, turn into a 500,
// or have fields missing, of the wrong kind or huge. It takes the network's place inside the process, so delays count
// in frames and one seed always gives the same trouble.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace drive {

// Gives the address that the game should use.
std::string StartHostileServer(const std::filesystem::path& folder, uint64_t seed);

}  // namespace drive
