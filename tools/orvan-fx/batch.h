// orvan-fx's batch form: many files, each worked as the one-file form works it, several at once.
#pragma once

#include "batch_options.h"
#include "process_file.h"

// Works every file of `options` into its output and returns the worst of the files' statuses
// (the highest; a file whose work a signal ended counts as 128 and the signal's number, as the
// shell counts it). Each file's messages reach standard error whole, after the file ends.
// Outputs are planned before anything is written; a plan that would write two files to one place
// is a usage error.
int RunBatch(const BatchOptions& options);
