#include "archive.h"

#include <cerrno>

#include "platform/win/seams.h"

UINT CArchive::Read(void* buffer, UINT count) {
    if (seams::ShouldFail(seams::Site::ArchiveRead))
        throw CFileException(CFileException::hardIO, EIO, file_->GetFilePath());
    return count == 0 ? 0 : file_->Read(buffer, count);
}

void CArchive::Write(const void* buffer, UINT count) {
    if (seams::ShouldFail(seams::Site::ArchiveWrite))
        throw CFileException(CFileException::diskFull, ENOSPC, file_->GetFilePath());
    if (count != 0) file_->Write(buffer, count);
}
