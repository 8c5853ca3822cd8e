// The format that orvan-fx writes its results in: forced by --format FMT, or else told by each
// output's extension (BMP when it names no writable format, and for standard output), at the
// quality that --quality N gives JPEG and WebP.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/format.h"
#include "formats/writer.h"

struct OutputChoice {
    std::optional<formats::Format> format;
    int quality = formats::kDefaultQuality;
};

// Takes --format FMT and --quality N out of the arguments before a "--", wherever they stand, so
// that both forms read the rest as they always have. On a usage error returns false with the
// text to tell in `error`.
bool TakeOutputOptions(std::vector<std::string>& args, OutputChoice& choice, std::string& error);

// The choice of this run, which each file's process inherits.
void SetOutputChoice(const OutputChoice& choice);
const OutputChoice& OutputChoiceOfRun();

// The format in which `out` is written.
formats::Format OutputFormatFor(const std::string& out);
