// Loads arbitrary bytes as a BMP file through the document, as opening a file does. The
// document must end whole or empty, with nothing left behind.
#include <cstdlib>

#include "document/orvan_doc.h"
#include "platform/afx/archive.h"
#include "platform/win/seams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    seams::RecordMessages(true);
    seams::ClearMessageLog();
    const seams::Live before = seams::LiveObjects();
    {
        COrvanDoc doc;
        CMemFile file(data, size);
        CArchive archive(&file, CArchive::load);
        doc.Serialize(archive);
        const bool empty = doc.m_hBits == nullptr && doc.m_pBits == nullptr && doc.m_nWidth == 0 && doc.m_nHeight == 0;
        const bool whole = doc.m_hBits != nullptr && doc.m_pBits != nullptr && doc.m_nWidth > 0 && doc.m_nHeight > 0 &&
                           doc.m_bmi.bmiHeader.biBitCount == 24;
        if (!empty && !whole) std::abort();
        if (whole) {
            // Touch the first and last bytes of the block: it must be as large as the header says.
            volatile BYTE first = doc.m_pBits[0];
            volatile BYTE last = doc.m_pBits[doc.m_bmi.bmiHeader.biSizeImage - 1];
            (void)first;
            (void)last;
        }
    }
    if (!(seams::LiveObjects() == before)) std::abort();
    return 0;
}
