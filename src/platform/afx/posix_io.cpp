#include "posix_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Asked for at most this much at once: some systems take no more in one call.
constexpr std::size_t kMostAtOnce = std::size_t(1) << 30;

std::size_t Piece(std::size_t left) { return left < kMostAtOnce ? left : kMostAtOnce; }

// Calls `call` over the bytes from p on until all `count` are through, again whenever a signal
// interrupted it; stops early at an error or at a call that moves nothing, which `last` then
// holds. The bytes moved.
template <class Byte, class Call>
std::size_t Transfer(int fd, Byte* p, std::size_t count, Call call, ssize_t& last) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = call(fd, p + done, Piece(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            last = n;
            break;
        }
        done += std::size_t(n);
    }
    return done;
}

}  // namespace

ssize_t ReadFully(int fd, void* buffer, std::size_t count, ReadCall call) {
    ssize_t last = 1;
    const std::size_t done = Transfer(fd, static_cast<char*>(buffer), count, call, last);
    return last < 0 ? -1 : ssize_t(done);
}

bool WriteFully(int fd, const void* buffer, std::size_t count, WriteCall call) {
    ssize_t last = 1;
    if (Transfer(fd, static_cast<const char*>(buffer), count, call, last) == count) return true;
    if (last == 0) errno = EIO;
    return false;
}

void OpenStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is this one, as the ones below it are open by now.
        ::open("/dev/null", O_RDWR);
    }
}

bool CopyContent(int from, int to, off_t size) {
    off_t in = 0, out = 0;
    while (in < size) {
        ssize_t n = ::copy_file_range(from, &in, to, &out, std::size_t(size - in), 0);
        if (n > 0) continue;
        if (n == 0) return true;  // the source ended early
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
        // File systems that copy no ranges get plain reads and writes.
        char buffer[1 << 16];
        while (in < size) {
            ssize_t got = ::pread(from, buffer, std::size_t(std::min<off_t>(sizeof buffer, size - in)), in);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return got == 0;
            for (ssize_t done = 0; done < got;) {
                ssize_t put = ::pwrite(to, buffer + done, std::size_t(got - done), out);
                if (put < 0 && errno == EINTR) continue;
                if (put < 0) return false;
                if (put == 0) {  // asked again, it would take nothing for ever
                    errno = EIO;
                    return false;
                }
                done += put;
                out += put;
            }
            in += got;
        }
    }
    return true;
}
