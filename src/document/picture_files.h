// Reading a file of any format into the document's block, and writing the block in the
// document's format; the BMP itself is read and written in serialize.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/format.h"
#include "formats/reader.h"
#include "load_refusal.h"
#include "platform/afx/archive.h"

// The first bytes of a file, which tell its format.
struct FileHead {
    BYTE bytes[formats::kSniffBytes];
    UINT count = 0;
    std::optional<formats::Format> format;  // none: a BMP, or no picture at all
};
FileHead ReadHead(CArchive& archive);

// The whole of a compressed file, its head first and the rest read from the archive; false when
// memory runs short.
bool ReadRest(CArchive& archive, const FileHead& head, std::vector<std::uint8_t>& file);

// What loading a compressed file holds at its peak (see WorkMemory), its head already read.
std::uint64_t CompressedWorkMemory(CArchive& archive, const FileHead& head, bool newBlockEffects);

// The refusal that a reader's failure makes.
LoadRefusal RefusalOf(const formats::Status& status);
