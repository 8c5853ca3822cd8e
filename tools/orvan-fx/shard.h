// Which files of a list a run takes when the list is split over several runs: shard I of N takes
// the names whose hash falls to I, so that runs given the same list, in any order, do disjoint
// work that together covers it.
#pragma once

#include <cstdint>
#include <string>

struct Shard {
    std::uint32_t index = 0;  // from 0
    std::uint32_t count = 1;
};

// "I/N" with 0 <= I < N.
bool ParseShard(const std::string& text, Shard& shard);

// Whether `name`, byte for byte as the list spells it, falls to `shard`.
bool InShard(const std::string& name, const Shard& shard);
