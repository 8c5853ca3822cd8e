// The editor and files that are not plain files: FIFOs, devices and folders are refused before
// anything waits on them, and a save into a pipe whose reader goes is a failed save, not the end.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "app_fixture.h"
#include "platform/win/seams.h"

namespace apptest {
namespace {

using SpecialFiles = AppTest;

std::string Said() {
    std::string text;
    for (const seams::Message& message : seams::MessageLog())
        if (message.kind == seams::Message::Box) text += message.text + "\n";
    return text;
}

// A FIFO with no writer would block the open for good.
TEST_F(SpecialFiles, TheCommandLineRefusesAFifoADeviceOrAFolder) {
    const std::string fifo = PathIn("picture.bmp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), PathIn("")}) {
        SCOPED_TRACE(path);
        seams::ClearMessageLog();
        EXPECT_FALSE(Start({path}));
        EXPECT_NE(Said().find("通常のファイルではありません"), std::string::npos) << Said();
        EXPECT_TRUE(Documents().empty());
        Stop();
    }
}

TEST_F(SpecialFiles, ASaveIntoAPipeWhoseReaderGoesIsReported) {
    ASSERT_TRUE(Start({WriteBmp("picture.bmp", 200, 200)}));
    COrvanDoc* doc = ActiveDocument();
    ASSERT_NE(doc, nullptr);
    const std::string fifo = PathIn("pipe.bmp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // The reader takes the first byte and goes while the save still has 120 KB to write.
    std::thread goes([reader] {
        pollfd ready{reader, POLLIN, 0};
        ::poll(&ready, 1, -1);
        char first = 0;
        EXPECT_EQ(::read(reader, &first, 1), 1);
        ::close(reader);
    });
    seams::ClearMessageLog();
    EXPECT_FALSE(doc->OnSaveDocument(fifo.c_str()));
    goes.join();
    EXPECT_NE(Said().find("保存できませんでした"), std::string::npos) << Said();
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace apptest
