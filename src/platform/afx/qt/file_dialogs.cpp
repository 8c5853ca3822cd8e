#include "file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>

#include "paths.h"
#include "winapp.h"
#include "wnd.h"

namespace {

// Each dialog opens where the last one was left.
QString& LastFolder() {
    static QString folder = QDir::currentPath();
    return folder;
}

// The toolkit's file dialog writes its history to a profile of the toolkit's own when it goes,
// and has no switch against it. The editor keeps no settings but its own, so while a dialog is
// in use the toolkit's profiles resolve into a folder that is thrown away afterwards.
class ToolkitProfileAside {
public:
    ToolkitProfileAside()
        : previous_(QFileInfo(QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("orvan-probe")).fileName())
                        .absolutePath()) {
        if (aside_.isValid()) QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, aside_.path());
    }
    ~ToolkitProfileAside() {
        if (aside_.isValid()) QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, previous_);
    }
    ToolkitProfileAside(const ToolkitProfileAside&) = delete;
    ToolkitProfileAside& operator=(const ToolkitProfileAside&) = delete;

private:
    QString previous_;
    QTemporaryDir aside_;
};

// The type column in the desktop's Japanese words, which the toolkit's translations lack.
class JapaneseFileTypes final : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return QStringLiteral("ファイル フォルダー");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("ファイル") : suffix.toUpper() + QStringLiteral(" ファイル");
    }
};

QWidget* DialogParent() { return AfxGetMainWnd() == nullptr ? nullptr : AfxGetMainWnd()->Widget(); }

// One dialog with what it needs around it; the members go in reverse order, the dialog first.
struct FileDialog {
    FileDialog(const QString& title, const CString& filterName, const CString& filterExt) : dialog(DialogParent(), title) {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setIconProvider(&types);
        dialog.setNameFilter(QString::fromUtf8(LPCSTR(filterName)));
        dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
        dialog.setDefaultSuffix(QString::fromUtf8(LPCSTR(filterExt)).remove(0, filterExt.str().starts_with('.') ? 1 : 0));
        // A folder that has gone since gives way to the current one.
        dialog.setDirectory(QDir(LastFolder()).exists() ? LastFolder() : QDir::currentPath());
        // Size, type and date keep their whole text; the name takes the rest of the width.
        if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView* header = details->header();
            header->setStretchLastSection(false);
            header->setSectionResizeMode(QHeaderView::ResizeToContents);
            header->setSectionResizeMode(0, QHeaderView::Stretch);
        }
    }

    std::string Chosen() {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        QString file = dialog.selectedFiles().first();
        LastFolder() = QFileInfo(file).absolutePath();
        return PathFromQt(file);
    }

    ToolkitProfileAside profile;
    JapaneseFileTypes types;
    QFileDialog dialog;
};

}  // namespace

std::string AfxOpenFileDialog(const CString& filterName, const CString& filterExt) {
    FileDialog open(QStringLiteral("開く"), filterName, filterExt);
    open.dialog.setAcceptMode(QFileDialog::AcceptOpen);
    open.dialog.setFileMode(QFileDialog::ExistingFile);
    return open.Chosen();
}

std::string AfxSaveFileDialog(const std::string& proposal, const CString& filterName, const CString& filterExt) {
    FileDialog save(QStringLiteral("名前を付けて保存"), filterName, filterExt);
    save.dialog.setAcceptMode(QFileDialog::AcceptSave);
    save.dialog.setFileMode(QFileDialog::AnyFile);
    QFileInfo proposed(PathToQt(proposal));
    if (proposed.isAbsolute()) save.dialog.setDirectory(proposed.absolutePath());
    save.dialog.selectFile(proposed.fileName());
    return save.Chosen();
}
