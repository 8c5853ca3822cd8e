#include "system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>

#include "clipboard_formats.h"
#include "platform/win/clipboard.h"
#include "platform/win/memory.h"
#include "image_mime_data.h"
#include "local_files.h"
#include "platform/win/surface.h"
#include "x11_time.h"

namespace {

void ReleaseRows(void* info) {
    auto* image = static_cast<ClipboardImage*>(info);
    ReleaseZeroed(image->rows, std::size_t(image->width) * image->height * 4);
    delete image;
}

// The clipboard's picture. Another program is asked twice at most, for its formats and for one
// of them, and each question waits for its answer only for the toolkit's limit: the toolkit's
// own image() asks again and again while an owner stays silent.
QImage ReadImage() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData();
    if (data == nullptr) return {};
    if (clipboard->ownsClipboard()) return qvariant_cast<QImage>(data->imageData());
    const QStringList formats = data->formats();
    if (formats.isEmpty()) return {};
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QString chosen;
    for (const QString& format : formats) {
        if (!format.startsWith(QLatin1String("image/")) || !readable.contains(format.mid(6).toLatin1().toLower())) continue;
        if (chosen.isEmpty() || format == QLatin1String("image/png")) chosen = format;
    }
    if (chosen.isEmpty()) return {};
    return QImage::fromData(data->data(chosen), chosen.mid(6).toLatin1().constData());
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

    // From what the clipboard announced: asking the owner could keep the caller waiting.
    bool HasImage() const override { return ClipboardAnnouncesImage(); }
    bool HasFiles() const override { return ClipboardAnnouncesFiles(); }

    // Asks the owner for its list of files.
    std::vector<std::string> Files() override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data == nullptr ? std::vector<std::string>() : LocalFiles(*data);
    }

    HBITMAP Take() override {
        const QImage image = ReadImage();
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
    ClipboardAnnouncesImage();
}
