// The command line of orvan-fx's batch form:
//   orvan-fx --out-dir DIR [OPTION ...] [EFFECT ...] -- FILE ...
//   orvan-fx --in-place [OPTION ...] [EFFECT ...] -- FILE ...
//   orvan-fx --out-dir DIR --files-from LIST [OPTION ...] [EFFECT ...]
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/image_commands.h"
#include "shard.h"

struct BatchOptions {
    std::string outDir;  // empty: each file's own folder, which only --in-place allows
    std::string suffix;  // put before each output name's extension
    std::string extension;  // in place of each output name's extension (".png", from --format)
    unsigned jobs = 0;   // files at once; 0: the cores this process may run on
    std::uint64_t memory = 0;  // bytes the files at work may hold together; 0: from the machine
    bool inPlace = false;      // a file may be replaced by its own result
    bool keepGoing = false;
    bool quiet = false;
    bool skipExisting = false;  // a file whose output is there already is passed over
    std::string filesFrom;      // the list of files instead of the arguments; "-": standard input
    char listDelimiter = '\n';  // '\0' with -0
    std::string report;         // where the report for scripts goes; "-": standard output
    Shard shard;
    std::string keepTree;  // outputs go under the out-dir at their path relative to this
    std::vector<CommandCall> effects;
    std::vector<std::string> files;
};

// Whether the arguments (the program's name left out) ask for the batch form: they begin with
// one of its options.
bool IsBatchForm(const std::vector<std::string>& args);

// Reads the batch form's arguments into `options`. On a usage error returns false with the text
// to tell in `error`; an unknown effect name leaves `unknownEffect` set to it.
bool ParseBatch(const std::vector<std::string>& args, BatchOptions& options, std::string& error, std::string& unknownEffect);

// A size such as 512M or 4G (K, M, G and T count in powers of 1024; none counts bytes).
bool ParseSize(const std::string& text, std::uint64_t& bytes);
