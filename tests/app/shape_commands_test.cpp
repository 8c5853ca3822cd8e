// The commands that change a picture's shape, from the editor's keys and menus: the quarter
// turns, and the resize with its dialog.
#include <QDialog>
#include <QRadioButton>
#include <QSpinBox>

#include "app_fixture.h"
#include "platform/afx/qt/view.h"

namespace apptest {
namespace {

using ShapeCommands = AppTest;

QWidget* ViewOf(CDocument* doc) { return doc->Views().front()->Widget(); }

TEST_F(ShapeCommands, CtrlRTurnsThePictureAndCtrlShiftRTurnsItBack) {
    ASSERT_TRUE(Start({WriteBmp("wide.bmp", 5, 2, [](int x, int y) { return std::uint32_t(x + 10 * y); })}));
    COrvanDoc* doc = ActiveDocument();
    const std::vector<std::uint8_t> before(doc->m_pBits, doc->m_pBits + 16 * 2);
    PressKey(ViewOf(doc), Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(doc->m_nWidth, 2);
    ASSERT_EQ(doc->m_nHeight, 5);
    // Clockwise, the top left pixel (0) goes to the top right: the last pixel of the last row.
    EXPECT_EQ(doc->m_pBits[4 * 8 + 3], 0);
    PressKey(ViewOf(doc), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(doc->m_nWidth, 5);
    EXPECT_EQ(std::vector<std::uint8_t>(doc->m_pBits, doc->m_pBits + 16 * 2), before);
}

TEST_F(ShapeCommands, TheResizeDialogSetsTheNewSize) {
    ASSERT_TRUE(Start({WriteBmp("photo.bmp", 40, 30, 0x60)}));
    COrvanDoc* doc = ActiveDocument();
    ASSERT_TRUE(Enabled(ID_RESIZE));
    bool asked = false;
    AnswerNextModal([&](QWidget* modal) {
        asked = modal->findChild<QSpinBox*>("width")->value() == 40;
        modal->findChild<QRadioButton*>("percent")->setChecked(true);
        modal->findChild<QSpinBox*>("width")->setValue(25);
        modal->findChild<QRadioButton*>("nearest")->setChecked(true);
        qobject_cast<QDialog*>(modal)->accept();
    });
    PressKey(ViewOf(doc), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(asked);
    EXPECT_EQ(doc->m_nWidth, 10);
    EXPECT_EQ(doc->m_nHeight, 8);  // 7.5, the aspect kept
    EXPECT_EQ(doc->m_pBits[0], 0x60);

    // Cancelled, it leaves the picture as it is.
    AnswerNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    ASSERT_TRUE(Main()->OnCommand(ID_RESIZE));
    EXPECT_EQ(doc->m_nWidth, 10);
}

}  // namespace
}  // namespace apptest
