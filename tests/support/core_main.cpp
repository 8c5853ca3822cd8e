#include <gtest/gtest.h>

#include "platform/win/seams.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    seams::RecordMessages(true);
    return RUN_ALL_TESTS();
}
