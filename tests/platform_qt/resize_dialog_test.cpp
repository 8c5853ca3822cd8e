// The resize dialog as a user fills it in: the size in pixels or percent, the aspect kept or not,
// the method; what it gives back is in pixels.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <QSpinBox>

#include <functional>

#include "platform/afx/qt/resize_dialog.h"
#include "support/modal_answers.h"

namespace {

// Opens the dialog for a width x height picture, lets `fill` set its boxes, and ends it with OK
// (or Cancel); the dialog's answer, and its choice.
BOOL Ask(UINT width, UINT height, const std::function<void(QWidget*)>& fill, ResizeChoice& choice, bool ok = true) {
    testmodal::AnswerNextModal([&](QWidget* modal) {
        fill(modal);
        auto* dialog = qobject_cast<QDialog*>(modal);
        ok ? dialog->accept() : dialog->reject();
    });
    return AfxResizeDialog(width, height, choice);
}

template <class Widget>
Widget* Child(QWidget* dialog, const char* name) {
    auto* child = dialog->findChild<Widget*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST(ResizeDialog, ThePictureSizeFirstAndTheOtherSideFollowsWhileTheAspectIsKept) {
    ResizeChoice choice{};
    ASSERT_TRUE(Ask(600, 400, [](QWidget* d) {
        EXPECT_EQ(Child<QSpinBox>(d, "width")->value(), 600);
        EXPECT_EQ(Child<QSpinBox>(d, "height")->value(), 400);
        Child<QSpinBox>(d, "width")->setValue(301);
        EXPECT_EQ(Child<QSpinBox>(d, "height")->value(), 201);  // 200.67
    }, choice));
    EXPECT_EQ(choice.width, 301u);
    EXPECT_EQ(choice.height, 201u);
    EXPECT_FALSE(choice.nearest);

    ASSERT_TRUE(Ask(600, 400, [](QWidget* d) {
        Child<QCheckBox>(d, "keep")->setChecked(false);
        Child<QSpinBox>(d, "height")->setValue(10);
        Child<QRadioButton>(d, "nearest")->setChecked(true);
    }, choice));
    EXPECT_EQ(choice.width, 600u);
    EXPECT_EQ(choice.height, 10u);
    EXPECT_TRUE(choice.nearest);
}

TEST(ResizeDialog, PercentGivesPixelsRoundedToTheNearest) {
    ResizeChoice choice{};
    ASSERT_TRUE(Ask(7, 3, [](QWidget* d) {
        Child<QRadioButton>(d, "percent")->setChecked(true);
        EXPECT_EQ(Child<QSpinBox>(d, "width")->value(), 100);
        EXPECT_EQ(Child<QSpinBox>(d, "height")->value(), 100);
        Child<QSpinBox>(d, "width")->setValue(50);
        EXPECT_EQ(Child<QSpinBox>(d, "height")->value(), 50);
    }, choice));
    EXPECT_EQ(choice.width, 4u);  // 3.5
    EXPECT_EQ(choice.height, 2u);  // 1.5
    // Back to pixels, the boxes show what the percentages made.
    ASSERT_TRUE(Ask(600, 400, [](QWidget* d) {
        Child<QRadioButton>(d, "percent")->setChecked(true);
        Child<QSpinBox>(d, "width")->setValue(25);
        Child<QRadioButton>(d, "pixels")->setChecked(true);
        EXPECT_EQ(Child<QSpinBox>(d, "width")->value(), 150);
        EXPECT_EQ(Child<QSpinBox>(d, "height")->value(), 100);
    }, choice));
    EXPECT_EQ(choice.width, 150u);
    EXPECT_EQ(choice.height, 100u);
}

TEST(ResizeDialog, CancelGivesNothing) {
    ResizeChoice choice{5, 5, true};
    EXPECT_FALSE(Ask(600, 400, [](QWidget* d) { Child<QSpinBox>(d, "width")->setValue(3); }, choice, false));
    EXPECT_EQ(choice.width, 5u);
}

}  // namespace
