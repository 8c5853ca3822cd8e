#include "system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>

#include "platform/win/clipboard.h"
#include "platform/win/memory.h"
#include "image_mime_data.h"
#include "platform/win/surface.h"
#include "x11_time.h"

namespace {

void ReleaseRows(void* info) {
    auto* image = static_cast<ClipboardImage*>(info);
    ReleaseZeroed(image->rows, std::size_t(image->width) * image->height * 4);
    delete image;
}

// The desktop's clipboard. A copied image is offered as it stands, without encoding: the
// formats that other programs ask for (PNG, BMP and the rest) are made when they ask.
class SystemStore final : public ClipboardStore {
public:
    void Clear() override {
        CatchUpWithServerTime();
        QGuiApplication::clipboard()->clear();
    }

    void Put(ClipboardImage image) override {
        auto* owned = new ClipboardImage(image);
        QImage wrapped(reinterpret_cast<uchar*>(image.rows), image.width, image.height, qsizetype(image.width) * 4,
                       QImage::Format_RGB32, ReleaseRows, owned);
        auto* data = new ImageMimeData(wrapped);
        CatchUpWithServerTime();
        QGuiApplication::clipboard()->setMimeData(data);
    }

    bool HasImage() const override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data != nullptr && data->hasImage();
    }

    HBITMAP Take() override {
        const QImage image = QGuiApplication::clipboard()->image();
        if (image.isNull()) return nullptr;
        std::uint32_t* rows = nullptr;
        HBITMAP bitmap = CreateBitmapWithRows(image.width(), image.height(), &rows);
        if (bitmap == nullptr) return nullptr;
        // Transparent pixels are laid over white.
        QImage target(reinterpret_cast<uchar*>(rows), image.width(), image.height(), qsizetype(image.width()) * 4,
                      QImage::Format_RGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.drawImage(0, 0, image);
        return bitmap;
    }
};

}  // namespace

void UseSystemClipboard() {
    static SystemStore store;
    // Images from other programs may be as large as the document's block arithmetic allows.
    QImageReader::setAllocationLimit(3072);
    SetClipboardStore(&store);
}
