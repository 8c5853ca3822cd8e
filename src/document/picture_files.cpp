#include "picture_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "image_bytes.h"
#include "orvan_doc.h"
#include "platform/win/memory.h"
#include "replay_file.h"
#include "work_memory.h"

namespace {

constexpr UINT kChunk = 1 << 20;

// Passes the encoded bytes to the archive, which raises its file's errors.
class ArchiveSink : public formats::ByteSink {
public:
    explicit ArchiveSink(CArchive& archive) : archive_(archive) {}
    void Write(const std::uint8_t* bytes, std::size_t count) override {
        while (count != 0) {
            const UINT n = UINT(std::min<std::size_t>(count, kChunk));
            archive_.Write(bytes, n);
            bytes += n;
            count -= n;
        }
    }

private:
    CArchive& archive_;
};

// The file from the archive, its head first, as a streaming reader takes it.
class ArchiveStream : public formats::ByteStream {
public:
    ArchiveStream(const FileHead& head, CArchive& archive) : head_(head), archive_(archive) {}
    std::size_t Read(std::uint8_t* into, std::size_t count) override {
        const std::size_t fromHead = std::min<std::size_t>(count, head_.count - taken_);
        std::memcpy(into, head_.bytes + taken_, fromHead);
        taken_ += UINT(fromHead);
        std::size_t got = fromHead;
        while (got < count) {
            const UINT n = archive_.Read(into + got, UINT(std::min<std::size_t>(count - got, kChunk)));
            if (n == 0) break;
            got += n;
        }
        return got;
    }

private:
    const FileHead& head_;
    CArchive& archive_;
    UINT taken_ = 0;
};

}  // namespace

FileHead ReadHead(CArchive& archive) {
    FileHead head;
    head.count = archive.Read(head.bytes, sizeof head.bytes);
    head.format = formats::Sniff({head.bytes, head.count});
    return head;
}

bool ReadRest(CArchive& archive, const FileHead& head, std::vector<std::uint8_t>& file) {
    try {
        file.assign(head.bytes, head.bytes + head.count);
        CFile* source = archive.GetFile();
        if (!source->IsStream()) file.reserve(std::size_t(std::max<std::uint64_t>(source->GetLength(), head.count)));
        for (;;) {
            const std::size_t at = file.size();
            const std::size_t room = std::max<std::size_t>(file.capacity() - at, kChunk);
            file.resize(at + std::min<std::size_t>(room, kChunk * 64));
            const UINT got = archive.Read(file.data() + at, UINT(file.size() - at));
            file.resize(at + got);
            if (got == 0) return true;
        }
    } catch (const std::bad_alloc&) {
        file = {};
        return false;
    }
}

LoadRefusal RefusalOf(const formats::Status& status) {
    switch (status.kind) {
        case formats::Status::Kind::Ok: return LoadRefusal::None;
        case formats::Status::Kind::TooLarge: return LoadRefusal::BadSize;
        case formats::Status::Kind::NoMemory: return LoadRefusal::NoMemory;
        case formats::Status::Kind::Damaged: break;
    }
    return LoadRefusal::Damaged;
}

LoadRefusal COrvanDoc::LoadAnyFormat(CArchive& archive) {
    const FileHead head = ReadHead(archive);
    if (!head.format) {
        ReplayFile replay(head.bytes, head.count, *archive.GetFile());
        CArchive again(&replay, CArchive::load);
        const LoadRefusal refusal = LoadImage(again);
        if (refusal != LoadRefusal::None && !(head.count >= 2 && head.bytes[0] == 'B' && head.bytes[1] == 'M'))
            reason_ = "unsupported format";
        if (refusal == LoadRefusal::None) saving_.format = formats::Format::Bmp;
        return refusal;
    }
    // A reader that streams takes the file as it goes; the others have it whole.
    if (formats::Streams(*head.format)) {
        ArchiveStream stream(head, archive);
        return LoadCompressed(*head.format, *formats::ReaderFor(*head.format, stream));
    }
    std::vector<std::uint8_t> file;
    if (!ReadRest(archive, head, file)) return LoadRefusal::NoMemory;
    return LoadCompressed(*head.format, *formats::ReaderFor(*head.format, file));
}

// Decodes into a new block, which becomes the document's only once the picture is whole; on
// every other path, and when the file's reading raises its error, the block goes again.
LoadRefusal COrvanDoc::LoadCompressed(formats::Format format, formats::Reader& reader) {
    formats::PictureSize size;
    formats::Status status = reader.ReadHeader(size);
    if (!status.Ok()) {
        reason_ = status.reason;
        return RefusalOf(status);
    }
    // The header alone can tell that no block will hold the picture: then no pixel is decoded.
    if (!ImageFits(size.width, size.height)) return LoadRefusal::BadSize;
    const LONG width = LONG(size.width), height = LONG(size.height);
    HGLOBAL hBits = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(ImageBytes(width, height)));
    auto* bits = static_cast<BYTE*>(GlobalLock(hBits));
    if (bits != nullptr) {
        try {
            status = reader.DecodeInto(bits, std::size_t(DibStride(24, std::uint32_t(width))));
        } catch (const std::bad_alloc&) {
            status = formats::Status::NoMemory();
        } catch (...) {
            GlobalUnlock(hBits);
            GlobalFree(hBits);
            throw;
        }
    }
    if (bits == nullptr || !status.Ok()) {
        GlobalUnlock(hBits);
        GlobalFree(hBits);
        if (bits == nullptr) return LoadRefusal::NoMemory;
        reason_ = status.reason;
        return RefusalOf(status);
    }
    m_hBits = hBits;
    m_pBits = bits;
    m_nWidth = width;
    m_nHeight = height;
    std::memset(&m_bmi, 0, sizeof m_bmi);
    m_bmi.bmiHeader = ImageHeader(m_nWidth, m_nHeight);
    saving_.format = format;
    return LoadRefusal::None;
}

void COrvanDoc::StoreCompressed(CArchive& archive) {
    const formats::Image image{m_pBits, std::size_t(DibStride(24, std::uint32_t(m_nWidth))), std::uint32_t(m_nWidth),
                               std::uint32_t(m_nHeight)};
    ArchiveSink sink(archive);
    const formats::Status status = formats::Write(saving_.format, image, {.quality = saving_.quality}, sink);
    if (!status.Ok()) throw CFileException(CFileException::generic, ENOMEM, archive.GetFile()->GetFilePath());
}

BOOL COrvanDoc::OnSaveDocumentAs(LPCSTR path, int quality) {
    const Saving before = saving_;
    saving_.format = formats::FormatOfExtension(path).value_or(formats::Format::Bmp);
    if (quality >= 1 && quality <= 100) saving_.quality = quality;
    if (OnSaveDocument(path)) return TRUE;
    saving_ = before;
    return FALSE;
}

// A compressed file's need: its bytes, held while it is decoded, beside the block and what the
// reader may hold for a quarter turn or an alpha channel (a block of its own, or four bytes a
// pixel).
std::uint64_t CompressedWorkMemory(CArchive& archive, const FileHead& head, bool newBlockEffects) {
    std::vector<std::uint8_t> file;
    if (!ReadRest(archive, head, file)) return 0;
    auto reader = formats::ReaderFor(*head.format, file);
    formats::PictureSize size;
    if (!reader->ReadHeader(size).Ok() || !ImageFits(size.width, size.height)) return 0;
    const std::uint64_t image = std::uint64_t(ImageBytes(LONG(size.width), LONG(size.height)));
    const std::uint64_t scratch = std::uint64_t(size.width) * std::uint64_t(size.height) * 4;
    return file.size() + image + std::max(scratch, newBlockEffects ? image : 0);
}
