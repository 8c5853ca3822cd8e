#include "batch_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/afx/posix_io.h"

namespace {

// The length of the valid UTF-8 sequence at `s[i]`, or 0: no overlong forms, no surrogates,
// nothing past U+10FFFF.
std::size_t SequenceAt(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    else return 0;
    if (i + length > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

void AppendEscape(std::string& out, unsigned code) {
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04x", code);
    out += text;
}

std::string Number(std::uint64_t n) { return std::to_string(n); }

}  // namespace

std::string JsonString(const std::string& bytes) {
    std::string out(1, '"');
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = SequenceAt(bytes, i);
        if (length == 0) {
            AppendEscape(out, 0xDC00 + c);
            ++i;
        } else if (length > 1) {
            out.append(bytes, i, length);
            i += length;
        } else {
            if (c == '"' || c == '\\') out += '\\', out += char(c);
            else if (c == '\n') out += "\\n";
            else if (c == '\t') out += "\\t";
            else if (c < 0x20 || c == 0x7F) AppendEscape(out, c);
            else out += char(c);
            ++i;
        }
    }
    return out += '"';
}

BatchReport::~BatchReport() {
    if (owned_) ::close(fd_);
}

bool BatchReport::Open(const std::string& path, std::string& error) {
    shown_ = path == "-" ? "標準出力" : path;
    owned_ = path != "-";
    fd_ = owned_ ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666) : STDOUT_FILENO;
    if (fd_ >= 0) return true;
    error = shown_ + ": 報告を書き込めません: " + std::strerror(errno);
    owned_ = false;
    return false;
}

bool BatchReport::Line(const std::string& line) {
    if (fd_ < 0 || !error_.empty()) return error_.empty();
    // One write for the line, so that a reader following the file never sees half of one.
    if (!WriteFully(fd_, line.data(), line.size(), ::write)) error_ = shown_ + ": 報告を書き込めません: " + std::strerror(errno);
    return error_.empty();
}

bool BatchReport::Add(const FileOutcome& file) {
    return Line("{\"input\":" + JsonString(file.input) + ",\"output\":" + JsonString(file.output) +
                ",\"status\":" + std::to_string(file.status) + ",\"message\":" + JsonString(file.message) +
                ",\"bytes_in\":" + Number(file.bytesIn) + ",\"bytes_out\":" + Number(file.bytesOut) +
                ",\"ms\":" + Number(file.milliseconds) + ",\"skipped\":" + (file.skipped ? "true" : "false") + "}\n");
}

bool BatchReport::End(const BatchSummary& summary) {
    return Line("{\"summary\":true,\"files\":" + Number(summary.files) + ",\"failed\":" + Number(summary.failed) +
                ",\"skipped\":" + Number(summary.skipped) + ",\"not_started\":" + Number(summary.notStarted) +
                ",\"status\":" + std::to_string(summary.status) + ",\"signal\":" + std::to_string(summary.signal) +
                ",\"ms\":" + Number(summary.milliseconds) + "}\n");
}
