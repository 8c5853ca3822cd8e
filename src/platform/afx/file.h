// Files: one on the disk, one in memory, and the exception that their failures raise.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

class CFileException {
public:
    enum Cause {
        none,
        generic,
        fileNotFound,
        accessDenied,
        diskFull,
        endOfFile,
        hardIO,
        notAFile,      // a folder, a device, a pipe: nothing the editor reads
        danglingLink,  // a symbolic link to nothing
        linkLoop,      // symbolic links that lead round in a circle
        unreadable,    // a file to rewrite that cannot be read, so no copy of it can be kept
        noCopyPlace,   // no folder takes a copy of the file to rewrite
    };
    CFileException(Cause cause, int error, std::string path)
        : m_cause(cause), m_lOsError(error), m_strFileName(std::move(path)) {}
    static Cause CauseOfErrno(int error);

    Cause m_cause;
    int m_lOsError;
    std::string m_strFileName;
};

class CFile {
public:
    enum OpenFlags { modeRead = 0x0, modeWrite = 0x1, modeCreate = 0x1000 };
    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens `path`; FALSE with `error` set when it cannot. For reading only regular files are
    // opened: anything else is refused before anything can wait on it.
    BOOL Open(LPCSTR path, UINT flags, CFileException* error = nullptr);
    // Takes over an open descriptor.
    void Attach(int fd, std::string path);
    // Reads up to `count` bytes, fewer only at the end of the file; raises CFileException on an
    // input error.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual void Flush();
    virtual std::uint64_t GetLength() const;
    // A pipe or FIFO, whose length is known only at its end.
    bool IsStream() const;
    // Raises CFileException when the bytes cannot be made durable.
    void Sync();
    virtual void Close();
    const std::string& GetFilePath() const { return path_; }
    int Descriptor() const { return fd_; }

private:
    [[noreturn]] void Fail(int error) const;
    int fd_ = -1;
    std::string path_;
};

// A file held in memory, for reading bytes that are already at hand.
class CMemFile : public CFile {
public:
    CMemFile(const BYTE* data, std::size_t size) : data_(data, data + size) {}
    CMemFile() = default;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    void Flush() override {}
    std::uint64_t GetLength() const override { return data_.size(); }
    void Close() override {}
    const std::vector<BYTE>& Bytes() const { return data_; }
    // Room for `size` bytes in all, taken at once.
    void Reserve(std::size_t size) { data_.reserve(size); }

private:
    std::vector<BYTE> data_;
    std::size_t position_ = 0;
};
