// Loading arbitrary bytes as a BMP file through the document, as opening a file does, and the
// checks every input must pass: shared by the fuzz target and the replay of kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "document/orvan_doc.h"
#include "platform/afx/archive.h"
#include "platform/win/seams.h"

namespace loadfuzz {

inline int BoxesShown() {
    int boxes = 0;
    for (const seams::Message& m : seams::MessageLog()) boxes += m.kind == seams::Message::Box;
    return boxes;
}

// Empty when the document ended whole or empty with nothing left behind; else what went wrong.
inline std::string Run(const std::uint8_t* data, std::size_t size) {
    seams::RecordMessages(true);
    seams::ClearMessageLog();
    const seams::Live before = seams::LiveObjects();
    std::string fault;
    {
        COrvanDoc doc;
        CMemFile file(data, size);
        CArchive archive(&file, CArchive::load);
        doc.Serialize(archive);
        Report(Result::Refusal(doc.Refusal(), ""));
        const bool empty = doc.m_hBits == nullptr && doc.m_pBits == nullptr && doc.m_nWidth == 0 && doc.m_nHeight == 0;
        const bool whole = doc.m_hBits != nullptr && doc.m_pBits != nullptr && doc.m_nWidth > 0 && doc.m_nHeight > 0 &&
                           doc.m_bmi.bmiHeader.biBitCount == 24;
        if (!empty && !whole) fault = "document neither whole nor empty";
        // A file that did not load says why, and the user was told what that reason tells.
        if (empty != (doc.Refusal() != LoadRefusal::None)) fault += "refusal without a reason or a reason without one";
        if (empty && BoxesShown() != 1) fault += "refused without its one message: " + std::string(NameOf(doc.Refusal()));
        if (whole) {
            // The block must be as large as the header says.
            volatile BYTE first = doc.m_pBits[0];
            volatile BYTE last = doc.m_pBits[doc.m_bmi.bmiHeader.biSizeImage - 1];
            (void)first;
            (void)last;
        }
    }
    if (!(seams::LiveObjects() == before)) fault += "left behind: " + seams::Describe(seams::LiveObjects());
    return fault;
}

}  // namespace loadfuzz
