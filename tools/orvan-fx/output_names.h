// Where the batch form writes each file's result, and the refusal of any plan that would write
// two files to one place or overwrite a file of the batch.
#pragma once

#include <string>
#include <vector>

#include "batch_options.h"

// The output of `file`: its name, with the suffix before the extension (which `extension`
// replaces unless it is empty), in DIR or else in the file's own folder.
std::string OutputName(const std::string& file, const std::string& outDir, const std::string& suffix,
                       const std::string& extension = "");

// The outputs of every file, in order. Returns "" when the plan is sound, else the usage error
// to tell: two files whose outputs are one file, or an output that is one of the files (even
// through a link) other than, under --in-place, its own.
std::string PlanOutputs(const BatchOptions& options, std::vector<std::string>& outputs);
