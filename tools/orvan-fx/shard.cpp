#include "shard.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool ParseNumber(const std::string& text, std::uint32_t& n) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    n = std::uint32_t(std::strtoul(text.c_str(), nullptr, 10));
    return true;
}

// FNV-1a over the bytes, then a finaliser, so that the low bits that a small N sees are mixed
// from every byte. Fixed for good: a change would move files between shards of one job.
std::uint64_t Hash(const std::string& name) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ull;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

}  // namespace

bool ParseShard(const std::string& text, Shard& shard) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) return false;
    Shard parsed;
    if (!ParseNumber(text.substr(0, slash), parsed.index) || !ParseNumber(text.substr(slash + 1), parsed.count)) return false;
    if (parsed.count == 0 || parsed.index >= parsed.count) return false;
    shard = parsed;
    return true;
}

bool InShard(const std::string& name, const Shard& shard) { return Hash(name) % shard.count == shard.index; }
