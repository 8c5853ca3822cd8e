#include "file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "paths.h"
#include "winapp.h"
#include "wnd.h"

namespace {

// Each dialog opens where the last one was left.
QString& LastFolder() {
    static QString folder = QDir::currentPath();
    return folder;
}

void Prepare(QFileDialog& dialog, const CString& filterName, const CString& filterExt) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QString::fromUtf8(LPCSTR(filterName)));
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setDefaultSuffix(QString::fromUtf8(LPCSTR(filterExt)).remove(0, filterExt.str().starts_with('.') ? 1 : 0));
    // A folder that has gone since gives way to the current one.
    dialog.setDirectory(QDir(LastFolder()).exists() ? LastFolder() : QDir::currentPath());
}

std::string Chosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    QString file = dialog.selectedFiles().first();
    LastFolder() = QFileInfo(file).absolutePath();
    return PathFromQt(file);
}

QWidget* DialogParent() { return AfxGetMainWnd() == nullptr ? nullptr : AfxGetMainWnd()->Widget(); }

}  // namespace

std::string AfxOpenFileDialog(const CString& filterName, const CString& filterExt) {
    QFileDialog dialog(DialogParent(), QStringLiteral("開く"));
    Prepare(dialog, filterName, filterExt);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Chosen(dialog);
}

std::string AfxSaveFileDialog(const std::string& proposal, const CString& filterName, const CString& filterExt) {
    QFileDialog dialog(DialogParent(), QStringLiteral("名前を付けて保存"));
    Prepare(dialog, filterName, filterExt);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QFileInfo proposed(PathToQt(proposal));
    if (proposed.isAbsolute()) dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    return Chosen(dialog);
}
