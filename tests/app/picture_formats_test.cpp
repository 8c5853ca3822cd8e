// The editor opens pictures of every format by their content and saves them in their own
// format, or in the one that the name typed in Save As asks for, at the quality set there.
#include <QFileDialog>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <filesystem>

#include "app_fixture.h"
#include "formats/format.h"
#include "platform/afx/framework_ids.h"
#include "resources/resource_ids.h"
#include "support/modal_answers.h"

namespace apptest {
namespace {

class PictureFormats : public AppTest {
protected:
    std::string CopyFixture(const std::string& fixture, const std::string& name) const {
        const std::string path = PathIn(name);
        std::filesystem::copy_file(std::string(ORVAN_TEST_DATA) + "/formats/" + fixture, path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }
    static std::optional<formats::Format> FormatOfFile(const std::string& path) { return formats::Sniff(ReadFile(path)); }
};

// Answers the next Save As with `name`, setting its quality box to `quality`; `offered` gets the
// quality that the box showed, or -1 when it had none.
void AnswerSaveAs(const std::string& path, int quality, int& offered) {
    AnswerNextModal([path, quality, &offered](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* box = dialog->findChild<QSpinBox*>("qualityBox");
        offered = box == nullptr ? -1 : box->value();
        if (box != nullptr) box->setValue(quality);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(path));
        QTest::keyClick(name, Qt::Key_Return);
    });
}

TEST_F(PictureFormats, APictureKeepsItsFormatUntilSavedAsAnother) {
    // A PNG under a name that says nothing of it.
    const std::string file = CopyFixture("rgb8.png", "screenshot.dat");
    ASSERT_TRUE(Start({file}));
    ASSERT_NE(ActiveDocument(), nullptr);
    EXPECT_EQ(ActiveDocument()->m_nWidth, 7);
    ASSERT_TRUE(Main()->OnCommand(ID_NEGATIVE));
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_SAVE));
    EXPECT_EQ(FormatOfFile(file), formats::Format::Png);

    int offered = 0;
    AnswerSaveAs(PathIn("small.jpg"), 35, offered);
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(offered, 90);
    EXPECT_EQ(FormatOfFile(PathIn("small.jpg")), formats::Format::Jpeg);
    EXPECT_EQ(ActiveDocument()->SaveQuality(), 35);
    EXPECT_EQ(ActiveDocument()->GetPathName(), PathIn("small.jpg"));

    AnswerSaveAs(PathIn("again.jpg"), 35, offered);
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(offered, 35);
}

TEST_F(PictureFormats, AGifIsSavedUnderANameOfAnotherFormat) {
    const std::string file = CopyFixture("animated.gif", "anim.gif");
    ASSERT_TRUE(Start({file}));
    const std::vector<std::uint8_t> before = ReadFile(file);
    int offered = 0;
    AnswerSaveAs(PathIn("anim.png"), 90, offered);
    ASSERT_TRUE(Main()->OnCommand(ID_FILE_SAVE));
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(FormatOfFile(PathIn("anim.png")), formats::Format::Png);
}

}  // namespace
}  // namespace apptest
