#include "tiff_memory.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace formats {

namespace {

// No strip or tile of a picture that the block can hold needs more in one piece.
constexpr tmsize_t kLargestAllocation = tmsize_t(1) << 31;

std::uint64_t Length(const TiffBytes& bytes) { return bytes.out != nullptr ? bytes.out->size() : bytes.in.size(); }

tmsize_t Read(thandle_t handle, void* buffer, tmsize_t size) {
    auto& bytes = *static_cast<TiffBytes*>(handle);
    const std::uint64_t length = Length(bytes);
    if (size < 0 || bytes.position >= length) return 0;
    const std::uint64_t n = std::min<std::uint64_t>(std::uint64_t(size), length - bytes.position);
    const std::uint8_t* from = bytes.out != nullptr ? bytes.out->data() : bytes.in.data();
    std::memcpy(buffer, from + bytes.position, n);
    bytes.position += n;
    return tmsize_t(n);
}

tmsize_t Write(thandle_t handle, void* buffer, tmsize_t size) {
    auto& bytes = *static_cast<TiffBytes*>(handle);
    if (bytes.out == nullptr || size < 0) return -1;
    const std::uint64_t end = bytes.position + std::uint64_t(size);
    if (end > bytes.out->size()) bytes.out->resize(end);
    std::memcpy(bytes.out->data() + bytes.position, buffer, std::size_t(size));
    bytes.position = end;
    return size;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
    auto& bytes = *static_cast<TiffBytes*>(handle);
    std::uint64_t base = whence == SEEK_CUR ? bytes.position : whence == SEEK_END ? Length(bytes) : 0;
    bytes.position = base + offset;
    return bytes.position;
}

int Close(thandle_t) { return 0; }
toff_t Size(thandle_t handle) { return Length(*static_cast<TiffBytes*>(handle)); }
int NoMap(thandle_t, void**, toff_t*) { return 0; }
void NoUnmap(thandle_t, void*, toff_t) {}

int KeepError(TIFF*, void* user, const char*, const char* format, va_list args) {
    auto& bytes = *static_cast<TiffBytes*>(user);
    if (bytes.error.empty()) {
        char text[200];
        std::vsnprintf(text, sizeof text, format, args);
        bytes.error = text;
    }
    return 1;
}

int DropWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

}  // namespace

TIFF* OpenTiff(TiffBytes& bytes, const char* mode) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr) return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kLargestAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options, KeepError, &bytes);
    TIFFOpenOptionsSetWarningHandlerExtR(options, DropWarning, &bytes);
    TIFF* tiff = TIFFClientOpenExt("picture", mode, &bytes, Read, Write, Seek, Close, Size, NoMap, NoUnmap, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

}  // namespace formats
