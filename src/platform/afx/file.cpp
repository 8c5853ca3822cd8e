#include "file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

CFileException::Cause CFileException::CauseOfErrno(int error) {
    switch (error) {
        case ENOENT: case ENOTDIR: return fileNotFound;
        case EACCES: case EPERM: case EROFS: return accessDenied;
        case ENOSPC: case EDQUOT: case EFBIG: return diskFull;
        case EIO: return hardIO;
        default: return generic;
    }
}

CFile::~CFile() {
    if (fd_ >= 0) ::close(fd_);
}

BOOL CFile::Open(LPCSTR path, UINT flags, CFileException* error) {
    int mode = (flags & modeWrite) ? O_WRONLY : O_RDONLY;
    if (flags & modeCreate) mode |= O_CREAT | O_TRUNC;
    int fd = ::open(path, mode | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (error != nullptr) *error = CFileException(CFileException::CauseOfErrno(errno), errno, path);
        return FALSE;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (error != nullptr) *error = CFileException(CFileException::accessDenied, EISDIR, path);
        return FALSE;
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
    auto* p = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::read(fd_, p + done, std::min<size_t>(count - done, 1u << 30));
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        if (n == 0) break;
        done += UINT(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count) {
    const auto* p = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t n = ::write(fd_, p + done, std::min<size_t>(count - done, 1u << 30));
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        done += UINT(n);
    }
}

void CFile::Flush() {}

std::uint64_t CFile::GetLength() const {
    struct stat st {};
    return ::fstat(fd_, &st) == 0 ? std::uint64_t(st.st_size) : 0;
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
