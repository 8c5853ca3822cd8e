// orvan-fx's batch form: many files, each worked as the one-file form works it, several at once.
#pragma once

#include "batch_options.h"
#include "process_file.h"

// A file whose process could not be made, even after waiting for the system to have room.
constexpr int kFxNotStarted = 5;

// Works every file of `options` into its output and returns the worst of the files' statuses
// (the highest), or 128 and the signal's number when an interrupt ended the batch. Each file's
// messages reach standard error whole, after the file ends, and its line of the report is
// written then. Outputs of the arguments are planned before anything is written; a plan that
// would write two files to one place is a usage error. A list is read as the work goes, each of
// its files checked as it comes.
int RunBatch(const BatchOptions& options);
