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

// The output of `file` under `options`: as OutputName, or with --keep-tree at the file's path
// relative to the root, under the out-dir. False, with the usage error in `error`, for a file
// that is not under the root; a relative path that climbs with ".." counts as not under it, so
// that no output lands outside the out-dir.
bool OutputFor(const std::string& file, const BatchOptions& options, std::string& output, std::string& error);

// The usage error to tell when `output` is `file` itself (even through a link) and the options do
// not allow that, or "".
std::string OverItself(const std::string& file, const std::string& output, const BatchOptions& options);

// The outputs of every file of the arguments, in order. Returns "" when the plan is sound, else the usage error
// to tell: two files whose outputs are one file, or an output that is one of the files (even
// through a link) other than, under --in-place, its own.
std::string PlanOutputs(const BatchOptions& options, std::vector<std::string>& outputs);
