// One file's whole work for orvan-fx: read, the effects in order, write.
#pragma once

#include <string>
#include <vector>

#include "document/image_commands.h"

// Exit statuses; every failure but a usage error is told on standard error with the file's name.
enum FxStatus {
    kFxDone = 0,
    kFxNotLoaded = 1,     // IN could not be read, or held no image
    kFxUsage = 2,
    kFxEffectFailed = 3,  // an effect could not run; OUT is not written
    kFxNotWritten = 4,    // OUT could not be written
};

// Reads `in` ("-": standard input; a pipe or FIFO is read to its end), applies `effects` through
// the document's commands and saves the result to `out` ("-": standard output). OUT is written
// only when everything before succeeded. A failure is told in one line on standard error.
FxStatus ProcessFile(const std::string& in, const std::string& out, const std::vector<CommandCall>& effects);
