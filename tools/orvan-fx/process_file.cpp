#include "process_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "document/image_bytes.h"
#include "document/orvan_doc.h"
#include "effects/threads.h"
#include "output_format.h"

namespace {

constexpr const char* kStandardInput = "標準入力";
constexpr const char* kStandardOutput = "標準出力";

void Tell(const std::string& file, const std::string& text) {
    std::fprintf(stderr, "orvan-fx: %s: %s\n", file.c_str(), text.c_str());
}

// A FIFO is opened as a reader opens it, waiting for its writer; standard input is read as it is.
Result OpenStream(CFile& file, const std::string& in) {
    int fd = in == "-" ? ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0) : ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result::FileError(CFileException(CFileException::CauseOfErrno(errno), errno, in), false);
    file.Attach(fd, in == "-" ? kStandardInput : in);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || file.IsStream()))
        return Result::FileError(CFileException(CFileException::notAFile, EINVAL, file.GetFilePath()), false);
    return Result::Done();
}

bool IsFifo(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

Result Load(COrvanDoc& doc, const std::string& in) {
    if (in != "-" && !IsFifo(in)) return doc.OpenImage(in.c_str());
    CFile file;
    Result opened = OpenStream(file, in);
    return opened.Ok() ? doc.ReadImage(file) : opened;
}

Result Save(COrvanDoc& doc, const std::string& out) {
    doc.SetSaveFormat(OutputFormatFor(out), OutputChoiceOfRun().quality);
    if (out != "-") return doc.SaveImage(out.c_str());
    CFile file;
    file.Attach(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0), kStandardOutput);
    return doc.WriteImage(file);
}

}  // namespace

FxStatus ProcessFile(const std::string& in, const std::string& out, const std::vector<CommandCall>& effects) {
    const std::string inName = in == "-" ? kStandardInput : in;
    const std::string outName = out == "-" ? kStandardOutput : out;
    COrvanDoc doc;
    if (Result loaded = Load(doc, in); !loaded.Ok()) {
        Tell(inName, Describe(loaded));
        return kFxNotLoaded;
    }
    // A file of no bytes opens empty, as it does in the editor.
    if (doc.m_hBits == nullptr) {
        Tell(inName, "画像がありません");
        return kFxNotLoaded;
    }
    // Each effect works the whole picture at least once: a chain may pay for threads that none of
    // its effects alone would.
    fx::ExpectWork(effects.size() * std::size_t(ImageBytes(doc.m_nWidth, doc.m_nHeight)));
    for (const CommandCall& effect : effects)
        if (Result run = doc.Run(effect); !run.Ok()) {
            Tell(inName, std::string(effect.command->name) + " を適用できませんでした (" + Describe(run) + ")。" +
                             outName + " は書き込んでいません");
            // Arguments that do not fit the picture are the caller's mistake.
            return run.failure == Result::Failure::Unfit ? kFxUsage : kFxEffectFailed;
        }
    if (out == "-" && ::isatty(STDOUT_FILENO)) {
        Tell(kStandardOutput, "端末には画像を書き出しません");
        return kFxNotWritten;
    }
    if (Result saved = Save(doc, out); !saved.Ok()) {
        Tell(outName, Describe(saved));
        return kFxNotWritten;
    }
    return kFxDone;
}
