// Message boxes on the real display show their text as it stands: a file's name is never markup.
#include <QLabel>
#include <QAbstractButton>
#include <QMessageBox>

#include "desktop_app.h"
#include "platform/win/seams.h"

namespace desktop {
namespace {

using DesktopMessages = DesktopApp;

TEST_F(DesktopMessages, AFileNameShowsAsPlainText) {
    for (const char* name : {"<h1>見出し</h1><font color=red>赤</font>.bmp", "<img src=\"&#47;dev&#47;zero\">.bmp"}) {
        SCOPED_TRACE(name);
        const std::string missing = PathIn(name);
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        apptest::AnswerNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            shown = label->text();
            format = label->textFormat();
            box->button(QMessageBox::Ok)->click();
        });
        seams::RecordMessages(false);
        EXPECT_FALSE(Start({missing}));
        seams::RecordMessages(true);
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_TRUE(shown.startsWith(QString::fromStdString(missing))) << shown.toStdString();
        app_.reset();
    }
}

}  // namespace
}  // namespace desktop
