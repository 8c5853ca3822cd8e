// What the desktop's clipboard holds of a copied image.
#pragma once

#include <QImage>
#include <QMimeData>

// The image as it stands, for this program, and PNG and BMP for other programs, made when they
// ask: PNG by the fast encoder. It does not call itself an image to the toolkit, whose Wayland
// part would then encode every format itself with its slow default writer; so every platform
// answers through retrieveData alike.
class ImageMimeData final : public QMimeData {
public:
    explicit ImageMimeData(QImage image);
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QImage image_;
};
