#include "dialog.h"

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "dialog_units.h"
#include "platform/afx/resources.h"
#include "winapp.h"

namespace {

// Without SS_NOPREFIX an '&' marks an access key and "&&" stands for '&'.
QString StaticText(const char* text, DWORD style) {
    QString source = QString::fromUtf8(text == nullptr ? "" : text);
    if (style & SS_NOPREFIX) return source;
    QString shown;
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] == QLatin1Char('&') && i + 1 < source.size()) ++i;
        shown += source[i];
    }
    return shown;
}

}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parentWnd_(parent) {}

int CDialog::DoModal() {
    const DialogResource* resource = AfxFindDialog(templateId_);
    if (resource == nullptr) return -1;
    CWnd* owner = parentWnd_ != nullptr ? parentWnd_ : AfxGetMainWnd();
    QDialog dialog(owner == nullptr ? nullptr : owner->Widget(),
                   Qt::Dialog | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint |
                       ((resource->style & WS_SYSMENU) ? Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                                       : Qt::WindowFlags()));
    dialog.setWindowTitle(QString::fromUtf8(resource->caption));
    if ((resource->style & DS_SETFONT) && resource->font != nullptr)
        dialog.setFont(QFont(QString::fromUtf8(resource->font), resource->pointSize));
    const DialogUnits units(dialog.font());
    dialog.setFixedSize(units.ToPixels(QRect(0, 0, resource->cx, resource->cy)).size());
    for (const DialogControlResource& control : resource->controls) {
        QRect place = units.ToPixels(QRect(control.x, control.y, control.cx, control.cy));
        switch (control.kind) {
            case DialogControlKind::Icon: {
                // An icon control takes the size of its icon.
                auto* label = new QLabel(&dialog);
                if (const IconResource* icon = AfxFindIcon(control.icon)) label->setPixmap(QPixmap(QString::fromUtf8(icon->large)));
                label->setGeometry(QRect(place.topLeft(), label->sizeHint()));
                break;
            }
            case DialogControlKind::Text: {
                auto* label = new QLabel(StaticText(control.text, control.style), &dialog);
                label->setTextFormat(Qt::PlainText);
                label->setGeometry(place);
                break;
            }
            case DialogControlKind::DefaultButton:
            case DialogControlKind::Button: {
                auto* button = new QPushButton(StaticText(control.text, 0), &dialog);
                button->setGeometry(place);
                bool isDefault = control.kind == DialogControlKind::DefaultButton;
                button->setDefault(isDefault);
                button->setAutoDefault(isDefault);
                if (isDefault) button->setFocus();
                const UINT id = control.id;
                QObject::connect(button, &QPushButton::clicked, &dialog, [this, id] {
                    if (id == IDOK) OnOK();
                    if (id == IDCANCEL) OnCancel();
                });
                break;
            }
        }
    }
    dialog_ = &dialog;
    OnInitDialog();
    int result = dialog.exec();
    dialog_ = nullptr;
    // Escape and the close button reject, which is a cancel.
    return result == QDialog::Rejected ? IDCANCEL : result;
}

void CDialog::EndDialog(int result) {
    if (dialog_ != nullptr) dialog_->done(result);
}
