#include "image_mime_data.h"

#include "png_encoder.h"

namespace {

const QString kPng = QStringLiteral("image/png");
const QString kBmp = QStringLiteral("image/bmp");

}  // namespace

ImageMimeData::ImageMimeData(const QImage& image) { setImageData(image); }

QStringList ImageMimeData::formats() const { return QMimeData::formats() << kPng << kBmp; }

QVariant ImageMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    if (mimeType == kPng) return EncodePng(qvariant_cast<QImage>(imageData()));
    return QMimeData::retrieveData(mimeType, type);
}
