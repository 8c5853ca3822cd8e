// Printing and print preview of a view: the print dialog decides whether anything is printed,
// and the preview draws through the view's own drawing with a printing context.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/afx/qt/view.h"
#include "support/modal_answers.h"

namespace {

using testmodal::AnswerNextModal;

class PrintingView : public CView {
public:
    void OnDraw(CDC* dc) override {
        ++draws;
        if (dc->IsPrinting()) ++printed;
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++begun; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++ended; }
    int draws = 0, printed = 0, begun = 0, ended = 0;
};

class ViewPrintingTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(view->Create(nullptr, "", 0, RECT{0, 0, 120, 90}, nullptr, 0)); }
    // A view deletes itself when its window goes.
    void TearDown() override { view->DestroyWindow(); }
    PrintingView* view = new PrintingView;
};

TEST_F(ViewPrintingTest, ACancelledPrintDialogPrintsNothing) {
    bool asked = false;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        asked = true;
        dialog->reject();
    });
    view->OnFilePrint();
    EXPECT_TRUE(asked);
    EXPECT_EQ(view->draws, 0);
    EXPECT_EQ(view->begun, 0);
}

TEST_F(ViewPrintingTest, PreparingAPreviewOrADirectJobAsksNothing) {
    QPrinter printer;
    CPrintInfo preview;
    preview.m_bPreview = TRUE;
    preview.m_pPrinter = &printer;
    EXPECT_TRUE(view->DoPreparePrinting(&preview));
    CPrintInfo direct;
    direct.m_bDirect = TRUE;
    direct.m_pPrinter = &printer;
    EXPECT_TRUE(view->DoPreparePrinting(&direct));
    CPrintInfo noPrinter;
    EXPECT_FALSE(view->DoPreparePrinting(&noPrinter));
}

TEST_F(ViewPrintingTest, ThePreviewDrawsThroughTheViewWithAPrintingContext) {
    bool previewed = false;
    AnswerNextModal([&](QWidget* modal) {
        previewed = qobject_cast<QPrintPreviewDialog*>(modal) != nullptr;
        modal->close();
    });
    view->OnFilePrintPreview();
    EXPECT_TRUE(previewed);
    EXPECT_GE(view->printed, 1);
    EXPECT_EQ(view->printed, view->draws);
    EXPECT_EQ(view->begun, view->ended);
    EXPECT_GE(view->begun, 1);
}

}  // namespace
