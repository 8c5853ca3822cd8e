// What the desktop's clipboard holds of a copied image.
#pragma once

#include <QImage>
#include <QMimeData>

// The image as it stands, for this program and for the toolkit's own conversions (BMP among
// them), and PNG, which other programs ask for most, made by the fast encoder when asked for.
class ImageMimeData final : public QMimeData {
public:
    explicit ImageMimeData(const QImage& image);
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;
};
