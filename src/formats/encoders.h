// One encoder per writable format, each over its library.
#pragma once

#include "writer.h"

namespace formats {

Status WritePng(const Image& image, ByteSink& sink);
Status WriteJpeg(const Image& image, int quality, ByteSink& sink);
Status WriteWebP(const Image& image, int quality, ByteSink& sink);
Status WriteTiff(const Image& image, bool deflate, ByteSink& sink);

}  // namespace formats
