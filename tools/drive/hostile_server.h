// The local server at its worst. It does its work, and then its replies are lost, come late, turn into a 500, are cut
// short, or have fields missing, of the wrong kind or huge. It takes the network's place inside the process, so delays
// count in frames and one seed always gives the same trouble.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace drive {

// What a reply suffers. A field is picked by the count of replies on its path, so that every member, at every depth,
// meets each change in time.
enum class Damage { None, Dropped, Unanswered, Late, Refused, CutShort, FieldMissing, FieldMistyped, FieldHuge, Count };

// Random trouble for about half of the replies, or each path's replies taking the kinds of damage in turn.
enum class Hostility { Random, InTurn };

// Gives the address that the game should use.
std::string StartHostileServer(const std::filesystem::path& folder, uint64_t seed,
                               Hostility hostility = Hostility::Random);

// How often each path has met each kind, since the latest start.
using DamageTally = std::map<std::string, std::array<int, static_cast<size_t>(Damage::Count)>>;
DamageTally HostileTally();

}  // namespace drive
