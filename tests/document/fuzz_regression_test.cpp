// Every input that fuzzing ever found is loaded again: the document must end whole or empty
// with nothing left behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "document/orvan_doc.h"
#include "platform/win/seams.h"
#include "support/bmp_bytes.h"
#include "support/pixels.h"

namespace {

TEST(FuzzRegression, KeptInputsLoadOrAreRefused) {
    const std::filesystem::path folder = std::filesystem::path(ORVAN_TEST_DATA) / "fuzz" / "load";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().string());
        const seams::Live before = seams::LiveObjects();
        {
            COrvanDoc doc;
            testbmp::Load(doc, testpix::ReadFile(entry.path().string()));
            if (doc.m_hBits == nullptr)
                EXPECT_EQ(doc.m_nWidth | doc.m_nHeight, 0);
            else
                EXPECT_EQ(doc.m_bmi.bmiHeader.biSizeImage, testpix::Stride(doc.m_nWidth) * doc.m_nHeight);
        }
        EXPECT_EQ(seams::LiveObjects(), before);
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
