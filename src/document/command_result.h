// What loading, a command or saving came to: done, or what failed, the file it is about and the
// cause. The caller decides how the user hears of it: the editor shows the message box it always
// showed (Report), orvan-fx prints one line (Describe) and ends with its status.
#pragma once

#include <string>

#include "load_refusal.h"
#include "platform/afx/file.h"

struct Result {
    enum class Failure {
        None,
        File,      // the file could not be opened, read or written: cause, osError, saving, keptCopy
        Refused,   // the file is no picture that loads: refusal
        NoMemory,  // a command found no memory for its new block
    };
    Failure failure = Failure::None;
    std::string file;  // the file it is about; empty for a command
    CFileException::Cause cause = CFileException::none;
    int osError = 0;  // errno
    bool saving = false;
    std::string keptCopy;  // the copy of the old content that a failed save had to leave
    LoadRefusal refusal = LoadRefusal::None;
    std::string reason;  // a refusing reader's own words ("damaged PNG: ..."), when it has them

    bool Ok() const { return failure == Failure::None; }
    static Result Done() { return {}; }
    static Result FileError(const CFileException& error, bool saving, std::string keptCopy = {});
    static Result Refusal(LoadRefusal refusal, std::string file);  // done for LoadRefusal::None
    static Result OutOfMemory();
};

// Shows the user what failed as the editor always has: the framework's file error box, or the
// error report's beep and box with its string. Nothing for a result that is done.
void Report(const Result& result);
// The same texts on one line, without the file's name, for a command-line tool.
std::string Describe(const Result& result);
