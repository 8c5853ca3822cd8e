#include "process_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "document/orvan_doc.h"
#include "output_format.h"
#include "platform/win/messages.h"

namespace {

constexpr const char* kStandardInput = "標準入力";
constexpr const char* kStandardOutput = "標準出力";

// Every failure of the document's operations is reported through a message box: counting them
// tells whether an operation failed.
unsigned& Reports() {
    static unsigned reports = 0;
    return reports;
}

void ReportToStandardError() {
    SetMessageBoxHandler([](HWND, LPCSTR text, LPCSTR, UINT) {
        ++Reports();
        std::fprintf(stderr, "%s\n", text);
        return IDOK;
    });
}

void Tell(const std::string& file, const std::string& text) {
    std::fprintf(stderr, "orvan-fx: %s: %s\n", file.c_str(), text.c_str());
}

// A FIFO is opened as a reader opens it, waiting for its writer; standard input is read as it is.
bool OpenStream(CFile& file, const std::string& in) {
    int fd = in == "-" ? ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0) : ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        AfxReportFileError(CFileException(CFileException::CauseOfErrno(errno), errno, in), false);
        return false;
    }
    file.Attach(fd, in == "-" ? kStandardInput : in);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || file.IsStream())) {
        AfxReportFileError(CFileException(CFileException::notAFile, EINVAL, file.GetFilePath()), false);
        return false;
    }
    return true;
}

bool IsFifo(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

bool Load(COrvanDoc& doc, const std::string& in) {
    if (in != "-" && !IsFifo(in)) return doc.OnOpenDocument(in.c_str());
    CFile file;
    return OpenStream(file, in) && doc.ReadFrom(file);
}

bool Save(COrvanDoc& doc, const std::string& out) {
    doc.SetSaveFormat(OutputFormatFor(out), OutputChoiceOfRun().quality);
    if (out != "-") return doc.OnSaveDocument(out.c_str());
    if (::isatty(STDOUT_FILENO)) {
        Tell(kStandardOutput, "端末には画像を書き出しません");
        return false;
    }
    CFile file;
    file.Attach(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0), kStandardOutput);
    return doc.WriteTo(file);
}

}  // namespace

FxStatus ProcessFile(const std::string& in, const std::string& out, const std::vector<const EffectCommand*>& effects) {
    ReportToStandardError();
    const std::string inName = in == "-" ? kStandardInput : in;
    const std::string outName = out == "-" ? kStandardOutput : out;
    COrvanDoc doc;
    const unsigned beforeLoad = Reports();
    if (!Load(doc, in) || doc.m_hBits == nullptr) {
        // A file of no bytes opens empty without a report of its own.
        const std::string& reason = doc.RefusalReason();
        Tell(inName, Reports() == beforeLoad ? "画像がありません"
                     : reason.empty()        ? "読み込めませんでした"
                                             : "読み込めませんでした (" + reason + ")");
        return kFxNotLoaded;
    }
    for (const EffectCommand* effect : effects) {
        const unsigned before = Reports();
        (doc.*effect->handler)();
        if (Reports() != before) {
            Tell(inName, std::string(effect->name) + " を適用できませんでした。" + outName + " は書き込んでいません");
            return kFxEffectFailed;
        }
    }
    if (!Save(doc, out)) {
        Tell(outName, "書き込めませんでした");
        return kFxNotWritten;
    }
    return kFxDone;
}
