#include "batch_options.h"

#include <cerrno>
#include <cstdlib>

namespace {

const char* const kValueOptions[] = {"--out-dir", "--suffix", "--jobs", "--memory", "--files-from", "--report", "--shard", "--keep-tree"};
const char* const kFlagOptions[] = {"--in-place", "--keep-going", "--quiet", "--skip-existing", "-0"};

// The option's name, and its value when written as --name=value.
std::string NameOf(const std::string& arg, std::string& value, bool& hasValue) {
    const auto equals = arg.find('=');
    hasValue = equals != std::string::npos;
    if (hasValue) value = arg.substr(equals + 1);
    return arg.substr(0, equals);
}

bool IsValueOption(const std::string& name) {
    for (const char* option : kValueOptions)
        if (name == option) return true;
    return false;
}

bool IsFlagOption(const std::string& name) {
    for (const char* option : kFlagOptions)
        if (name == option) return true;
    return false;
}

bool ParseCount(const std::string& text, unsigned& count) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    const unsigned long n = std::strtoul(text.c_str(), nullptr, 10);
    if (errno != 0 || n == 0 || n > 4096) return false;
    count = unsigned(n);
    return true;
}

bool SetValue(BatchOptions& options, const std::string& name, const std::string& value, std::string& error) {
    if (name == "--out-dir") {
        if (value.empty()) return error = "--out-dir にフォルダーを指定してください", false;
        options.outDir = value;
    } else if (name == "--suffix") {
        if (value.find('/') != std::string::npos) return error = "--suffix に / は使えません: " + value, false;
        options.suffix = value;
    } else if (name == "--jobs") {
        if (!ParseCount(value, options.jobs)) return error = "--jobs には 1 から 4096 までの数を指定してください: " + value, false;
    } else if (name == "--files-from" || name == "--report" || name == "--keep-tree") {
        if (value.empty()) return error = name + " に値を指定してください", false;
        (name == "--files-from" ? options.filesFrom : name == "--report" ? options.report : options.keepTree) = value;
    } else if (name == "--shard") {
        if (!ParseShard(value, options.shard)) return error = "--shard には 0/4 のように I/N (0 <= I < N) を指定してください: " + value, false;
    } else if (!ParseSize(value, options.memory) || options.memory == 0) {
        return error = "--memory には 512M や 4G のような大きさを指定してください: " + value, false;
    }
    return true;
}

}  // namespace

bool IsBatchForm(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    std::string value;
    bool hasValue = false;
    const std::string name = NameOf(args.front(), value, hasValue);
    return IsValueOption(name) || IsFlagOption(name);
}

bool ParseSize(const std::string& text, std::uint64_t& bytes) {
    const auto digits = text.find_first_not_of("0123456789");
    if (digits == 0 || text.empty()) return false;
    const std::string unit = digits == std::string::npos ? "" : text.substr(digits);
    unsigned shift = 0;
    if (unit == "K" || unit == "k") shift = 10;
    else if (unit == "M" || unit == "m") shift = 20;
    else if (unit == "G" || unit == "g") shift = 30;
    else if (unit == "T" || unit == "t") shift = 40;
    else if (!unit.empty()) return false;
    errno = 0;
    const unsigned long long n = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || n > (~0ull >> shift)) return false;
    bytes = std::uint64_t(n) << shift;
    return true;
}

bool ParseBatch(const std::vector<std::string>& args, BatchOptions& options, std::string& error, std::string& unknownEffect) {
    std::size_t i = 0;
    for (; i < args.size() && args[i] != "--"; ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("-", 0) != 0) {
            CommandCall effect;
            if (!ParseCommandCall(arg, effect)) {
                unknownEffect = arg;
                return error = "不明な効果です: " + arg, false;
            }
            options.effects.push_back(effect);
            continue;
        }
        std::string value;
        bool hasValue = false;
        const std::string name = NameOf(arg, value, hasValue);
        if (IsFlagOption(name) && !hasValue) {
            if (name == "--in-place") options.inPlace = true;
            if (name == "--keep-going") options.keepGoing = true;
            if (name == "--quiet") options.quiet = true;
            if (name == "--skip-existing") options.skipExisting = true;
            if (name == "-0") options.listDelimiter = '\0';
        } else if (IsValueOption(name)) {
            if (!hasValue) {
                if (i + 1 == args.size() || args[i + 1] == "--") return error = name + " に値を指定してください", false;
                value = args[++i];
            }
            if (!SetValue(options, name, value, error)) return false;
        } else {
            return error = "不明なオプションです: " + arg, false;
        }
    }
    if (options.outDir.empty() && !options.inPlace) return error = "--out-dir か --in-place を指定してください", false;
    if (!options.keepTree.empty() && options.outDir.empty()) return error = "--keep-tree には --out-dir も指定してください", false;
    if (options.skipExisting && options.outDir.empty() && options.suffix.empty())
        return error = "--in-place だけでは結果がいつもあるため --skip-existing は使えません", false;
    if (options.listDelimiter == '\0' && options.filesFrom.empty()) return error = "-0 は --files-from と一緒に指定してください", false;
    if (!options.filesFrom.empty()) {
        if (i + 1 < args.size()) return error = "--files-from と -- の後のファイルは一緒に指定できません", false;
        return true;
    }
    if (i == args.size()) return error = "-- の後に処理するファイルを指定してください", false;
    options.files.assign(args.begin() + std::ptrdiff_t(i) + 1, args.end());
    if (options.files.empty()) return error = "-- の後に処理するファイルを指定してください", false;
    for (const std::string& file : options.files) {
        if (file.empty()) return error = "空のファイル名は使えません", false;
        if (file == "-") return error = "一度に処理する形では標準入力を読めません", false;
    }
    return true;
}
