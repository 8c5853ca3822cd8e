#include <gtest/gtest.h>

#include <QApplication>

#include "platform/win/seams.h"
#include "resources/resource_set.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    seams::RecordMessages(true);
    AfxSetResourceSet(OrvanResources());
    return RUN_ALL_TESTS();
}
