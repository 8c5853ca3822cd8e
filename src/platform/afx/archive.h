// An archive: the stream through which a document reads or writes its file.
#pragma once

#include "file.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    CArchive(CFile* file, UINT mode) : file_(file), mode_(mode) {}

    BOOL IsStoring() const { return (mode_ & load) == 0; }
    BOOL IsLoading() const { return (mode_ & load) != 0; }
    // Delivers up to `count` bytes, fewer only at the end of the file; an input error raises
    // CFileException.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    void Flush() { file_->Flush(); }
    CFile* GetFile() const { return file_; }

private:
    CFile* file_;
    UINT mode_;
};
