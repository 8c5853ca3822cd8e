// The batch's report for scripts: one JSON object a line for every file, written as the file
// ends, and a summary line at the end. Names and messages are bytes, not always UTF-8: each byte
// that is not part of a valid UTF-8 sequence is written as the lone surrogate U+DC80 + (byte -
// 0x80), as Python's "surrogateescape" reads it, so that the bytes come back exactly.
#pragma once

#include <cstdint>
#include <string>

struct FileOutcome {
    std::string input, output;
    int status = 0;
    std::string message;  // what the file's work told, without the last line's end
    std::uint64_t bytesIn = 0, bytesOut = 0;
    std::uint64_t milliseconds = 0;
    bool skipped = false;  // its output was there already
};

struct BatchSummary {
    std::uint64_t files = 0, failed = 0, skipped = 0, notStarted = 0;
    int status = 0;
    int signal = 0;  // the signal that interrupted the batch, or 0
    std::uint64_t milliseconds = 0;
};

// `bytes` as a JSON string, quotes included.
std::string JsonString(const std::string& bytes);

class BatchReport {
public:
    BatchReport() = default;
    ~BatchReport();
    BatchReport(const BatchReport&) = delete;
    BatchReport& operator=(const BatchReport&) = delete;

    // Writes to `path` ("-": standard output), made anew; false with the error told in `error`.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return fd_ >= 0; }
    // False once a line could not be written whole; the error is in Error().
    bool Add(const FileOutcome& file);
    bool End(const BatchSummary& summary);
    const std::string& Error() const { return error_; }

private:
    bool Line(const std::string& line);

    int fd_ = -1;
    bool owned_ = false;
    std::string shown_;
    std::string error_;
};
