#include "command_result.h"

#include "error_report.h"
#include "platform/afx/cstring.h"
#include "platform/afx/document.h"
#include "resources/resource_ids.h"

namespace {

CFileException ExceptionOf(const Result& result) {
    return CFileException(result.cause, result.osError, result.file);
}

// A message box's lines as one: each that ends without a full stop gets one.
std::string OneLine(const std::string& text) {
    static constexpr std::string_view kStop = "。";
    std::string line;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        const std::string_view part = std::string_view(text).substr(start, end - start);
        line += part;
        if (end == std::string::npos) return line;
        if (!part.ends_with(kStop)) line += kStop;
        start = end + 1;
    }
}

UINT MessageId(const Result& result) {
    return result.failure == Result::Failure::Refused ? MessageOf(result.refusal) : IDS_OUT_OF_MEMORY;
}

}  // namespace

Result Result::FileError(const CFileException& error, bool saving, std::string keptCopy) {
    Result result;
    result.failure = Failure::File;
    result.file = error.m_strFileName;
    result.cause = error.m_cause;
    result.osError = error.m_lOsError;
    result.saving = saving;
    result.keptCopy = std::move(keptCopy);
    return result;
}

Result Result::Refusal(LoadRefusal refusal, std::string file) {
    if (refusal == LoadRefusal::None) return Done();
    Result result;
    result.failure = Failure::Refused;
    result.file = std::move(file);
    result.refusal = refusal;
    return result;
}

Result Result::OutOfMemory() {
    Result result;
    result.failure = Failure::NoMemory;
    return result;
}

void Report(const Result& result) {
    if (result.Ok()) return;
    if (result.failure == Result::Failure::File)
        AfxReportFileError(ExceptionOf(result), result.saving, result.keptCopy);
    else
        ReportError(MessageId(result));
}

std::string Describe(const Result& result) {
    if (result.Ok()) return "";
    if (result.failure == Result::Failure::File)
        return OneLine(AfxFileErrorText(ExceptionOf(result), result.saving, result.keptCopy));
    CString text;
    text.LoadString(MessageId(result));
    const std::string line = OneLine(std::string(static_cast<LPCSTR>(text)));
    return result.reason.empty() ? line : line + " (" + result.reason + ")";
}
