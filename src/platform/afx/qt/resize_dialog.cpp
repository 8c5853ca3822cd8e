#include "resize_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMostPercent = 10000;
constexpr int kMostPixels = 0x7FFFFFFF;

// Width and height in one unit or the other, the one following the other while the aspect is
// kept; every change of unit converts what is there.
class ResizeDialog final : public QDialog {
public:
    ResizeDialog(UINT width, UINT height, QWidget* parent) : QDialog(parent), width_(width), height_(height) {
        setWindowTitle(QStringLiteral("画像のｻｲｽﾞ変更"));
        auto* units = new QGroupBox(QStringLiteral("単位"));
        pixels_ = new QRadioButton(QStringLiteral("ﾋﾟｸｾﾙ(&P)"));
        percent_ = new QRadioButton(QStringLiteral("ﾊﾟｰｾﾝﾄ(&E)"));
        pixels_->setChecked(true);
        pixels_->setObjectName("pixels");
        percent_->setObjectName("percent");
        auto* unitRow = new QHBoxLayout(units);
        unitRow->addWidget(pixels_);
        unitRow->addWidget(percent_);

        wide_ = new QSpinBox;
        high_ = new QSpinBox;
        for (QSpinBox* box : {wide_, high_}) box->setRange(1, kMostPixels);
        wide_->setObjectName("width");
        high_->setObjectName("height");
        wide_->setValue(int(width));
        high_->setValue(int(height));
        keep_ = new QCheckBox(QStringLiteral("縦横比を保持する(&K)"));
        keep_->setChecked(true);
        keep_->setObjectName("keep");
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("幅(&W):"), wide_);
        form->addRow(QStringLiteral("高さ(&H):"), high_);

        auto* method = new QGroupBox(QStringLiteral("方法"));
        smooth_ = new QRadioButton(QStringLiteral("なめらか (縮小は平均、拡大は補間)(&S)"));
        nearest_ = new QRadioButton(QStringLiteral("ﾄﾞｯﾄのまま (ﾆｱﾚｽﾄﾈｲﾊﾞｰ)(&N)"));
        smooth_->setChecked(true);
        nearest_->setObjectName("nearest");
        auto* methodColumn = new QVBoxLayout(method);
        methodColumn->addWidget(smooth_);
        methodColumn->addWidget(nearest_);

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* column = new QVBoxLayout(this);
        column->addWidget(units);
        column->addLayout(form);
        column->addWidget(keep_);
        column->addWidget(method);
        column->addWidget(buttons);

        connect(wide_, &QSpinBox::valueChanged, this, [this] { Follow(wide_, high_, width_, height_); });
        connect(high_, &QSpinBox::valueChanged, this, [this] { Follow(high_, wide_, height_, width_); });
        connect(keep_, &QCheckBox::toggled, this, [this](bool on) {
            if (on) Follow(wide_, high_, width_, height_);
        });
        connect(percent_, &QRadioButton::toggled, this, [this](bool percent) { ChangeUnit(percent); });
    }

    ResizeChoice Choice() const {
        return {Pixels(wide_->value(), width_), Pixels(high_->value(), height_), nearest_->isChecked()};
    }

private:
    bool InPercent() const { return percent_->isChecked(); }

    // A value of the box in pixels of a side `size` long.
    UINT Pixels(int value, UINT size) const {
        if (!InPercent()) return UINT(value);
        return UINT(std::max<long long>(1, std::llround(double(size) * value / 100)));
    }

    // While the aspect is kept, the other box takes the value that keeps it.
    void Follow(QSpinBox* changed, QSpinBox* other, UINT changedSize, UINT otherSize) {
        if (!keep_->isChecked()) return;
        const QSignalBlocker block(other);
        if (InPercent())
            other->setValue(changed->value());
        else
            other->setValue(int(std::clamp<long long>(std::llround(double(changed->value()) * otherSize / changedSize), 1,
                                                      kMostPixels)));
    }

    void ChangeUnit(bool percent) {
        const QSignalBlocker blockWide(wide_), blockHigh(high_);
        if (percent) {
            const int w = int(std::clamp<long long>(std::llround(100.0 * wide_->value() / width_), 1, kMostPercent));
            const int h = int(std::clamp<long long>(std::llround(100.0 * high_->value() / height_), 1, kMostPercent));
            for (QSpinBox* box : {wide_, high_}) box->setRange(1, kMostPercent);
            wide_->setValue(w);
            high_->setValue(keep_->isChecked() ? w : h);
        } else {
            const int w = int(std::clamp<long long>(std::llround(double(width_) * wide_->value() / 100), 1, kMostPixels));
            const int h = int(std::clamp<long long>(std::llround(double(height_) * high_->value() / 100), 1, kMostPixels));
            for (QSpinBox* box : {wide_, high_}) box->setRange(1, kMostPixels);
            wide_->setValue(w);
            high_->setValue(h);
        }
    }

    UINT width_, height_;
    QRadioButton *pixels_, *percent_, *smooth_, *nearest_;
    QSpinBox *wide_, *high_;
    QCheckBox* keep_;
};

}  // namespace

BOOL AfxResizeDialog(UINT width, UINT height, ResizeChoice& choice) {
    ResizeDialog dialog(width, height, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return FALSE;
    choice = dialog.Choice();
    return TRUE;
}
