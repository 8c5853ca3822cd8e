#include "jpeg_markers.h"

#include <cstring>
#include <map>

#include "orientation.h"

namespace formats {

namespace {

constexpr std::uint8_t kApp1 = 0xE1, kApp2 = 0xE2, kApp14 = 0xEE, kStartOfScan = 0xDA;
constexpr char kIccTag[] = "ICC_PROFILE";  // with its closing zero, 12 bytes

bool Starts(std::span<const std::uint8_t> bytes, const char* tag, std::size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), tag, length) == 0;
}

}  // namespace

JpegMarkers ReadJpegMarkers(std::span<const std::uint8_t> file) {
    JpegMarkers markers;
    std::map<int, std::span<const std::uint8_t>> iccChunks;  // by sequence number, from 1
    int iccCount = 0;
    std::size_t at = 2;  // past the start of image
    while (at + 4 <= file.size()) {
        if (file[at] != 0xFF) break;
        const std::uint8_t marker = file[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == kStartOfScan || marker == 0xD9) break;
        const std::size_t length = std::size_t(file[at + 2]) << 8 | file[at + 3];
        if (length < 2 || length > file.size() - at - 2) break;
        const std::span<const std::uint8_t> body = file.subspan(at + 4, length - 2);
        if (marker == kApp1 && Starts(body, "Exif\0\0", 6) && markers.orientation == 1)
            markers.orientation = ExifOrientation(body.subspan(6));
        else if (marker == kApp2 && Starts(body, kIccTag, sizeof kIccTag) && body.size() >= sizeof kIccTag + 2) {
            const int sequence = body[sizeof kIccTag], count = body[sizeof kIccTag + 1];
            if (sequence >= 1 && sequence <= count && (iccCount == 0 || iccCount == count)) {
                iccCount = count;
                iccChunks.emplace(sequence, body.subspan(sizeof kIccTag + 2));
            }
        } else if (marker == kApp14 && Starts(body, "Adobe", 5))
            markers.adobe = true;
        at += 2 + length;
    }
    // A profile with a chunk missing is no profile.
    if (iccCount != 0 && int(iccChunks.size()) == iccCount)
        for (const auto& [sequence, chunk] : iccChunks) markers.icc.insert(markers.icc.end(), chunk.begin(), chunk.end());
    return markers;
}

}  // namespace formats
