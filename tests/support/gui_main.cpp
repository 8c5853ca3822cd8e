#include <gtest/gtest.h>

#include <QApplication>

#include "platform/win/seams.h"
#include "support/modal_answers.h"
#include "resources/resource_set.h"

namespace {

// What one test arranged for its dialogs is no later test's business.
class AnswersOfOneTest final : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { testmodal::DropAnswers(); }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new AnswersOfOneTest);
    seams::RecordMessages(true);
    AfxSetResourceSet(OrvanResources());
    return RUN_ALL_TESTS();
}
