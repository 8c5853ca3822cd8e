#include "dialog_units.h"

#include <QFontMetrics>

// The average width is taken over the letters of the alphabet, rounded to the nearest pixel.
DialogUnits::DialogUnits(const QFont& font) {
    QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseX_ = (width / 26 + 1) / 2;
    baseY_ = metrics.height();
}

QRect DialogUnits::ToPixels(const QRect& units) const {
    auto x = [this](int value) { return (value * baseX_ + 2) / 4; };
    auto y = [this](int value) { return (value * baseY_ + 4) / 8; };
    return QRect(x(units.x()), y(units.y()), x(units.width()), y(units.height()));
}
