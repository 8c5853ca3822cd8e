// JPEG through TurboJPEG: 4:2:0, straight from the bottom-up block.
#include <turbojpeg.h>

#include <algorithm>
#include <memory>

#include "encoders.h"

namespace formats {

Status WriteJpeg(const Image& image, int quality, ByteSink& sink) {
    tjhandle handle = tjInitCompress();
    if (handle == nullptr) return Status::NoMemory();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int done = tjCompress2(handle, image.bits, int(image.width), int(image.stride), int(image.height), TJPF_BGR,
                                 &jpeg, &size, TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_BOTTOMUP);
    tjDestroy(handle);
    std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(jpeg, tjFree);
    if (done != 0) return Status::NoMemory();
    sink.Write(jpeg, size);
    return Status::Done();
}

}  // namespace formats
