#include "file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "posix_io.h"

CFileException::Cause CFileException::CauseOfErrno(int error) {
    switch (error) {
        case ENOENT: case ENOTDIR: return fileNotFound;
        case EACCES: case EPERM: case EROFS: return accessDenied;
        case ENOSPC: case EDQUOT: case EFBIG: return diskFull;
        case EIO: return hardIO;
        case EISDIR: return notAFile;
        case ELOOP: return linkLoop;
        default: return generic;
    }
}

CFile::~CFile() {
    if (fd_ >= 0) ::close(fd_);
}

BOOL CFile::Open(LPCSTR path, UINT flags, CFileException* error) {
    const bool reading = (flags & modeWrite) == 0;
    auto refuse = [&](CFileException::Cause cause, int code) {
        if (error != nullptr) *error = CFileException(cause, code, path);
        return FALSE;
    };
    // A FIFO would block the open until a writer comes and a device may act on being opened,
    // so neither is opened to be read; the check after the open covers a name swapped meanwhile.
    struct stat st {};
    if (reading && ::stat(path, &st) == 0 && !S_ISREG(st.st_mode)) return refuse(CFileException::notAFile, EINVAL);
    int mode = reading ? O_RDONLY | O_NONBLOCK | O_NOCTTY : O_WRONLY;
    if (flags & modeCreate) mode |= O_CREAT | O_TRUNC;
    int fd = ::open(path, mode | O_CLOEXEC, 0666);
    if (fd < 0) return refuse(CFileException::CauseOfErrno(errno), errno);
    if (reading && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return refuse(CFileException::notAFile, EINVAL);
    }
    Attach(fd, path);
    return TRUE;
}

void CFile::Attach(int fd, std::string path) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    path_ = std::move(path);
}

void CFile::Fail(int error) const { throw CFileException(CFileException::CauseOfErrno(error), error, path_); }

UINT CFile::Read(void* buffer, UINT count) {
    const ssize_t done = ReadFully(fd_, buffer, count, ::read);
    if (done < 0) Fail(errno);
    return UINT(done);
}

void CFile::Write(const void* buffer, UINT count) {
    if (!WriteFully(fd_, buffer, count, ::write)) Fail(errno);
}

void CFile::Flush() {}

std::uint64_t CFile::GetLength() const {
    struct stat st {};
    return ::fstat(fd_, &st) == 0 ? std::uint64_t(st.st_size) : 0;
}

bool CFile::IsStream() const {
    struct stat st {};
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

void CFile::Sync() {
    if (::fsync(fd_) != 0) Fail(errno);
}

void CFile::Close() {
    if (fd_ < 0) return;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail(errno);
}

UINT CMemFile::Read(void* buffer, UINT count) {
    std::size_t n = std::min<std::size_t>(count, data_.size() - position_);
    if (n == 0) return 0;
    std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return UINT(n);
}

void CMemFile::Write(const void* buffer, UINT count) {
    const auto* p = static_cast<const BYTE*>(buffer);
    data_.insert(data_.end(), p, p + count);
}
