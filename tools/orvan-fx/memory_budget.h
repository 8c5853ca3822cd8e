// How much memory the batch form lets the files at work hold together, and how much each takes.
#pragma once

#include <cstdint>
#include <string>

// Three quarters of the memory that the machine has available now, or of the limit of the
// process's control group if that is less; the rest stays for the page cache, which reading and
// writing the files live on, and for other programs.
std::uint64_t MachineBudget();

// The most that `file`'s work holds at once, from its headers (WorkMemory). A file that cannot
// be read now takes nothing, since its load fails before it allocates; a FIFO, whose headers
// cannot be read ahead, takes the whole `budget`, so that it runs alone.
std::uint64_t FileNeed(const std::string& file, bool newBlockEffects, std::uint64_t budget);
