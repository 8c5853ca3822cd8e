#include "file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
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

// The picture types beside the template's own, whose filter stays first among the formats.
const QString kAllPictures = QStringLiteral("すべての画像 (*.bmp *.png *.jpg *.jpeg *.webp *.gif *.tif *.tiff)");
const QStringList kWritableTypes = {
    QStringLiteral("PNG ﾌｧｲﾙ(*.PNG)"),
    QStringLiteral("JPEG ﾌｧｲﾙ(*.JPG *.JPEG)"),
    QStringLiteral("WebP ﾌｧｲﾙ(*.WEBP)"),
    QStringLiteral("TIFF ﾌｧｲﾙ(*.TIF *.TIFF)"),
};
const QString kGif = QStringLiteral("GIF ﾌｧｲﾙ(*.GIF)");
const QString kAllFiles = QStringLiteral("すべてのﾌｧｲﾙ (*)");

// The first extension of a filter, without its dot: "JPG" of "JPEG ﾌｧｲﾙ(*.JPG *.JPEG)".
QString FirstExtension(const QString& filter) {
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QWidget* DialogParent() { return AfxGetMainWnd() == nullptr ? nullptr : AfxGetMainWnd()->Widget(); }

// One dialog with what it needs around it; the members go in reverse order, the dialog first.
struct FileDialog {
    FileDialog(const QString& title, const CString& filterName, const CString& filterExt)
        : templateFilter(QString::fromUtf8(LPCSTR(filterName))), dialog(DialogParent(), title) {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setIconProvider(&types);
        dialog.setNameFilter(templateFilter);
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

    QString templateFilter;
    ToolkitProfileAside profile;
    JapaneseFileTypes types;
    QFileDialog dialog;
};

}  // namespace

std::string AfxOpenFileDialog(const CString& filterName, const CString& filterExt) {
    FileDialog open(QStringLiteral("開く"), filterName, filterExt);
    open.dialog.setAcceptMode(QFileDialog::AcceptOpen);
    open.dialog.setFileMode(QFileDialog::ExistingFile);
    open.dialog.setNameFilters(QStringList{kAllPictures, open.templateFilter} + kWritableTypes + QStringList{kGif, kAllFiles});
    open.dialog.selectNameFilter(kAllPictures);
    return open.Chosen();
}

std::string AfxSaveFileDialog(const std::string& proposal, const CString& filterName, const CString& filterExt,
                              int& quality) {
    FileDialog save(QStringLiteral("名前を付けて保存"), filterName, filterExt);
    save.dialog.setAcceptMode(QFileDialog::AcceptSave);
    save.dialog.setFileMode(QFileDialog::AnyFile);
    save.dialog.setNameFilters(QStringList{save.templateFilter} + kWritableTypes);
    // A name typed without an extension takes the chosen type's.
    QObject::connect(&save.dialog, &QFileDialog::filterSelected, &save.dialog,
                     [&save](const QString& filter) { save.dialog.setDefaultSuffix(FirstExtension(filter)); });
    QFileInfo proposed(PathToQt(proposal));
    if (proposed.isAbsolute()) save.dialog.setDirectory(proposed.absolutePath());
    // The type of the proposed name is the one chosen at first; the name stays as it was
    // spelt, which choosing a type would put in the type's own case.
    for (const QString& filter : save.dialog.nameFilters())
        if (!proposed.suffix().isEmpty() && filter.contains(QStringLiteral("*.") + proposed.suffix().toUpper())) {
            save.dialog.selectNameFilter(filter);
            save.dialog.setDefaultSuffix(FirstExtension(filter));
            break;
        }
    save.dialog.selectFile(proposed.fileName());
    // The quality of JPEG and WebP, below the dialog's own rows.
    QSpinBox* qualityBox = nullptr;
    if (quality > 0) {
        if (auto* grid = qobject_cast<QGridLayout*>(save.dialog.layout())) {
            auto* label = new QLabel(QStringLiteral("画質(JPEG/WebP)(&Q):"));
            qualityBox = new QSpinBox;
            qualityBox->setObjectName(QStringLiteral("qualityBox"));
            qualityBox->setRange(1, 100);
            qualityBox->setValue(quality);
            label->setBuddy(qualityBox);
            const int row = grid->rowCount();
            grid->addWidget(label, row, 0);
            grid->addWidget(qualityBox, row, 1);
        }
    }
    std::string chosen = save.Chosen();
    if (qualityBox != nullptr) quality = qualityBox->value();
    return chosen;
}
