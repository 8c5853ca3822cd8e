#include "image_mime_data.h"

#include <QBuffer>
#include <QImageWriter>

#include "png_encoder.h"

namespace {

const QString kPng = QStringLiteral("image/png");
const QString kBmp = QStringLiteral("image/bmp");
// The toolkit's own name for an image within one program.
const QString kImage = QStringLiteral("application/x-qt-image");

}  // namespace

ImageMimeData::ImageMimeData(QImage image) : image_(std::move(image)) {}

QStringList ImageMimeData::formats() const { return {kPng, kBmp}; }

QVariant ImageMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    if (mimeType == kImage) return image_;
    if (mimeType == kPng) return EncodePng(image_);
    if (mimeType == kBmp) {
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "BMP").write(image_);
        return bmp;
    }
    return QMimeData::retrieveData(mimeType, type);
}
