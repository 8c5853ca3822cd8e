#include "memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <unordered_map>

#include "memory_watch.h"
#include "seams.h"

namespace {

constexpr SIZE_T kMapThreshold = 1u << 20;
constexpr SIZE_T kHugePage = 2u << 20;

struct Block {
    void* data = nullptr;
    SIZE_T size = 0;
    unsigned locks = 0;
};

struct Table {
    std::unordered_map<std::uintptr_t, Block> blocks;
    std::uintptr_t next = 1;
};

Table& TheTable() {
    static Table table;
    return table;
}

Block* Find(HGLOBAL mem) {
    auto& blocks = TheTable().blocks;
    auto it = blocks.find(reinterpret_cast<std::uintptr_t>(mem));
    return it == blocks.end() ? nullptr : &it->second;
}

// The mapping is over-allocated by one huge page so that the block can start on a huge-page
// boundary; the offset to the mapping's start is kept in the word before the block.
struct MapHeader {
    void* base;
    SIZE_T length;
};

void* MapZeroed(SIZE_T size) {
    SIZE_T length = size + kHugePage + kHugePage;
    if (length < size) return nullptr;
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED) return nullptr;
    auto start = (reinterpret_cast<std::uintptr_t>(base) + sizeof(MapHeader) + kHugePage - 1) & ~(kHugePage - 1);
    // Only whole huge pages: a huge page over the block's tail would count up to 2 MB that the
    // block never uses.
    if (size >= kHugePage) madvise(reinterpret_cast<void*>(start), size & ~(kHugePage - 1), MADV_HUGEPAGE);
    auto* header = reinterpret_cast<MapHeader*>(start) - 1;
    header->base = base;
    header->length = length;
    return reinterpret_cast<void*>(start);
}

void UnmapZeroed(void* p) {
    auto* header = static_cast<MapHeader*>(p) - 1;
    munmap(header->base, header->length);
}

}  // namespace

void* AllocateZeroed(SIZE_T size) {
    if (size >= kMapThreshold) return MapZeroed(size);
    return std::calloc(size == 0 ? 1 : size, 1);
}

void ReleaseZeroed(void* p, SIZE_T size) {
    if (p == nullptr) return;
    if (size >= kMapThreshold)
        UnmapZeroed(p);
    else
        std::free(p);
}

// More than the machine has is refused at once rather than promised and never delivered.
SIZE_T PhysicalMemory() {
    static const SIZE_T bytes = SIZE_T(sysconf(_SC_PHYS_PAGES)) * SIZE_T(sysconf(_SC_PAGESIZE));
    return bytes;
}

HGLOBAL GlobalAlloc(UINT, SIZE_T size) {
    if (seams::ShouldFail(seams::Site::GlobalAlloc)) return nullptr;
    if (size > PhysicalMemory()) return nullptr;
    Block block;
    block.size = size;
    if (size != 0) {
        block.data = AllocateZeroed(size);
        if (block.data == nullptr) return nullptr;
    }
    Table& table = TheTable();
    std::uintptr_t id = table.next++;
    table.blocks.emplace(id, block);
    ++seams::detail::MutableLive().blocks;
    seams::detail::MutableBlockBytes() += size;
    return reinterpret_cast<HGLOBAL>(id);
}

LPVOID GlobalLock(HGLOBAL mem) {
    if (seams::ShouldFail(seams::Site::GlobalLock)) return nullptr;
    Block* block = Find(mem);
    if (block == nullptr || block->data == nullptr) return nullptr;
    if (block->locks++ == 0) ++seams::detail::MutableLive().lockedBlocks;
    return block->data;
}

BOOL GlobalUnlock(HGLOBAL mem) {
    Block* block = Find(mem);
    if (block == nullptr || block->locks == 0) return FALSE;
    if (--block->locks == 0) --seams::detail::MutableLive().lockedBlocks;
    return block->locks != 0;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    auto& blocks = TheTable().blocks;
    auto it = blocks.find(reinterpret_cast<std::uintptr_t>(mem));
    if (it == blocks.end()) return mem;
    if (it->second.locks != 0) --seams::detail::MutableLive().lockedBlocks;
    BlockReleasing(it->second.data, it->second.size);
    ReleaseZeroed(it->second.data, it->second.size);
    seams::detail::MutableBlockBytes() -= it->second.size;
    blocks.erase(it);
    --seams::detail::MutableLive().blocks;
    return nullptr;
}

SIZE_T GlobalSize(HGLOBAL mem) {
    Block* block = Find(mem);
    return block == nullptr ? 0 : block->size;
}

bool InLockedBlock(const void* data, SIZE_T size) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    for (const auto& [id, block] : TheTable().blocks) {
        const auto start = reinterpret_cast<std::uintptr_t>(block.data);
        if (block.locks == 0 || block.data == nullptr || begin < start) continue;
        const SIZE_T offset = begin - start;
        if (offset <= block.size && size <= block.size - offset) return true;
    }
    return false;
}
