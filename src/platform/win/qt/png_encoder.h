// PNG for the programs that read a copied image from the clipboard.
#pragma once

#include <QByteArray>
#include <QImage>

// A PNG file of `image` (in Format_RGB32): 8-bit RGB, rows unfiltered, the image data in stored
// deflate blocks. The clipboard moves the bytes within the machine, where compressing them would
// cost more time than it saves; stored blocks cost no more than a copy, and the file is encoded
// a megabyte at a time on as many threads as the effects take. The bytes do not depend on the
// number of threads.
QByteArray EncodePng(const QImage& image);
