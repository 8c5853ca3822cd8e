#include "posix_io.h"

#include <cerrno>

namespace {

// Asked for at most this much at once: some systems take no more in one call.
constexpr std::size_t kMostAtOnce = std::size_t(1) << 30;

std::size_t Piece(std::size_t left) { return left < kMostAtOnce ? left : kMostAtOnce; }

}  // namespace

ssize_t ReadFully(int fd, void* buffer, std::size_t count, ReadCall call) {
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = call(fd, p + done, Piece(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += std::size_t(n);
    }
    return ssize_t(done);
}

bool WriteFully(int fd, const void* buffer, std::size_t count, WriteCall call) {
    const auto* p = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = call(fd, p + done, Piece(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}
