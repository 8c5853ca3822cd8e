#include <gtest/gtest.h>

#include "platform/win/seams.h"
#include "resources/resource_set.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    seams::RecordMessages(true);
    AfxSetResourceSet(OrvanResources());
    return RUN_ALL_TESTS();
}
