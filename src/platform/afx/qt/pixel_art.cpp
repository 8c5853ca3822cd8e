#include "pixel_art.h"

void AddPixelArt(QIcon& icon, const QPixmap& design) {
    if (design.isNull()) return;
    icon.addPixmap(design);
    for (int ratio : {2, 3}) {
        QPixmap enlarged = design.scaled(design.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        enlarged.setDevicePixelRatio(ratio);
        icon.addPixmap(enlarged);
    }
}

QIcon PixelArtIcon(const QPixmap& design) {
    QIcon icon;
    AddPixelArt(icon, design);
    return icon;
}
