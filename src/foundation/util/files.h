// Plain files, and the wall clock.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"

namespace HV::FileExtensions {

// Opens the file for reading and writing, making it and its folders. `force` empties one that exists. Logs a failure.
std::optional<std::fstream> CreateFile(const std::filesystem::path& path, bool force = true);

// Under the persistent folder; ".txt" is added to a path that has none. A failure to write or read throws.
void WriteTextFile(std::string_view path, std::string_view text);
std::string ReadTextFile(std::string_view path);

}  // namespace HV::FileExtensions

namespace Halv::FileCustom {

// The same with a terser log.
std::optional<std::fstream> Create(const std::filesystem::path& path, bool force = true);

}  // namespace Halv::FileCustom

namespace Halv::TimeCustom {

inline engine::Ticks NowTicks() { return engine::clock::Now(); }
inline engine::DateTime TicksToDateTime(engine::Ticks ticks) { return engine::DateTime::FromTicks(ticks); }

}  // namespace Halv::TimeCustom
