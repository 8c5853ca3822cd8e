// The about box: laid out from dialog template 100 in dialog units of its Japanese font.
#include <QCoreApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app_fixture.h"
#include "frames/about_dlg.h"
#include "platform/afx/qt/dialog_units.h"

namespace apptest {
namespace {

using AboutBox = AppTest;

TEST_F(AboutBox, IsLaidOutFromItsTemplate) {
    ASSERT_TRUE(Start());
    bool shown = false;
    AnswerNextModal([&shown](QWidget* modal) {
        shown = true;
        auto* dialog = qobject_cast<QDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("orvanのﾊﾞｰｼﾞｮﾝ情報"));
        EXPECT_EQ(dialog->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        EXPECT_EQ(dialog->font().pointSize(), 9);
        if (QFontDatabase::families().contains(QStringLiteral("IPAPGothic"))) {
            EXPECT_EQ(QFontInfo(dialog->font()).family(), QStringLiteral("IPAPGothic"));
        }
        const DialogUnits units(dialog->font());
        EXPECT_GT(units.BaseX(), 0);
        EXPECT_EQ(dialog->size(), units.ToPixels(QRect(0, 0, 235, 55)).size());

        QStringList texts;
        QLabel* icon = nullptr;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->pixmap().isNull()) icon = label;
            else texts << label->text();
        }
        EXPECT_EQ(texts, (QStringList{"Orvan Version 1.0", "Copyright (C) 2026 Vix SoftWare"}));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->geometry(), QRect(units.ToPixels(QRect(11, 17, 0, 0)).topLeft(), QSize(32, 32)));
        auto* ok = dialog->findChild<QPushButton*>();
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(ok->geometry(), units.ToPixels(QRect(178, 7, 50, 14)));
        ok->click();
    });
    ASSERT_TRUE(Main()->OnCommand(ID_APP_ABOUT));
    EXPECT_TRUE(shown);
}

TEST_F(AboutBox, OkAndEscapeEndItWithTheirResults) {
    ASSERT_TRUE(Start());
    AnswerNextModal([](QWidget* modal) { modal->findChild<QPushButton*>()->click(); });
    EXPECT_EQ(CAboutDlg().DoModal(), IDOK);
    AnswerNextModal([](QWidget* modal) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(modal, &escape);
    });
    EXPECT_EQ(CAboutDlg().DoModal(), IDCANCEL);
}

TEST(DialogUnitsTest, FollowTheFontsAverageWidthAndHeight) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"), 9);
    const DialogUnits units(font);
    QFontMetrics metrics(font);
    const int average = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(units.BaseX(), (average / 26 + 1) / 2);
    EXPECT_EQ(units.BaseY(), metrics.height());
    EXPECT_EQ(units.ToPixels(QRect(4, 8, 8, 16)), QRect(units.BaseX(), units.BaseY(), 2 * units.BaseX(), 2 * units.BaseY()));
}

}  // namespace
}  // namespace apptest
