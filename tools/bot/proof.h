// Proves that every stage of every table can be won. A file records a winning seed a stage, which keeps that to one
// play each; where a change of rules has spoilt a seed, others are tried.
#pragma once

#include <filesystem>

namespace bot {

// False when a stage was not won or a play broke. With `refresh` the file gets the seeds that won.
bool ProveEveryStage(const std::filesystem::path& seedFile, bool refresh, int workers);

}  // namespace bot
