#include "window_choice.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

void ChooseWindow(QMdiArea& area) {
    QDialog dialog(area.window());
    dialog.setWindowTitle(QStringLiteral("ｳｨﾝﾄﾞｳの選択"));
    auto* list = new QListWidget(&dialog);
    const QList<QMdiSubWindow*> windows = area.subWindowList();
    for (QMdiSubWindow* window : windows) list->addItem(window->windowTitle());
    list->setCurrentRow(int(windows.indexOf(area.currentSubWindow())));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    // The windows may go while the list is open.
    QList<QPointer<QMdiSubWindow>> kept(windows.begin(), windows.end());
    QPointer<QMdiArea> owner = &area;
    if (dialog.exec() != QDialog::Accepted || owner == nullptr) return;
    const int row = list->currentRow();
    if (row >= 0 && row < kept.size() && kept[row] != nullptr) owner->setActiveSubWindow(kept[row]);
}
