#include "posix_io.h"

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
