// What the framework tells the user of a failed file operation: each system error has its cause.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/afx/file.h"

namespace {

TEST(FileErrors, EachSystemErrorHasItsCause) {
    const struct {
        int error;
        CFileException::Cause cause;
    } cases[] = {
        {ENOENT, CFileException::fileNotFound}, {ENOTDIR, CFileException::fileNotFound},
        {EACCES, CFileException::accessDenied}, {EPERM, CFileException::accessDenied},
        {EROFS, CFileException::accessDenied},  {ENOSPC, CFileException::diskFull},
        {EDQUOT, CFileException::diskFull},     {EFBIG, CFileException::diskFull},
        {EIO, CFileException::hardIO},          {EISDIR, CFileException::notAFile},
        {ELOOP, CFileException::linkLoop},      {EINVAL, CFileException::generic},
        {0, CFileException::generic},
    };
    for (const auto& c : cases) EXPECT_EQ(CFileException::CauseOfErrno(c.error), c.cause) << "errno " << c.error;
}

}  // namespace
