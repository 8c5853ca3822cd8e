#include "output_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// The folder part of `path` ("." when it has none) and its last component.
void Split(const std::string& path, std::string& folder, std::string& name) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.find_last_of('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : trimmed.substr(0, slash);
    name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// What a path names, as the kernel resolves it: the file itself when there is one, else the
// folder that would hold it and the name in it, else only the spelling.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;
    auto operator<=>(const Identity&) const = default;
};

Identity IdentityOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return {st.st_dev, st.st_ino, ""};
    std::string folder, name;
    Split(path, folder, name);
    if (::stat(folder.c_str(), &st) == 0) return {st.st_dev, st.st_ino, name};
    return {0, 0, path};
}

// The components of `path`, made absolute from the working folder when it is relative, without
// empty ones and ".".
std::vector<std::string> Components(const std::string& path) {
    std::string whole = path;
    if (path.empty() || path[0] != '/') {
        char here[4096];
        whole = std::string(::getcwd(here, sizeof here) != nullptr ? here : ".") + "/" + path;
    }
    std::vector<std::string> parts;
    for (std::size_t at = 0; at <= whole.size();) {
        const auto slash = std::min(whole.find('/', at), whole.size());
        const std::string part = whole.substr(at, slash - at);
        if (!part.empty() && part != ".") parts.push_back(part);
        at = slash + 1;
    }
    return parts;
}

// `file`'s path below `root`, lexically; "" when it is not below it.
std::string Below(const std::string& file, const std::string& root) {
    const std::vector<std::string> parts = Components(file), base = Components(root);
    if (parts.size() <= base.size() || !std::equal(base.begin(), base.end(), parts.begin())) return "";
    std::string relative;
    for (std::size_t i = base.size(); i < parts.size(); ++i) {
        if (parts[i] == "..") return "";
        relative += (relative.empty() ? "" : "/") + parts[i];
    }
    return relative;
}

}  // namespace

std::string OutputName(const std::string& file, const std::string& outDir, const std::string& suffix,
                       const std::string& extension) {
    std::string folder, name;
    Split(file, folder, name);
    // A leading dot starts a hidden name, not an extension.
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) {
        name += suffix + extension;
    } else {
        if (!extension.empty()) name.replace(dot, std::string::npos, extension);
        name.insert(dot, suffix);
    }
    const std::string& where = outDir.empty() ? folder : outDir;
    return where.back() == '/' ? where + name : where + "/" + name;
}

bool OutputFor(const std::string& file, const BatchOptions& options, std::string& output, std::string& error) {
    if (options.keepTree.empty()) {
        output = OutputName(file, options.outDir, options.suffix, options.extension);
        return true;
    }
    const std::string relative = Below(file, options.keepTree);
    if (relative.empty()) return error = file + " は --keep-tree の " + options.keepTree + " の下にありません", false;
    std::string folder, name;
    Split(relative, folder, name);
    const std::string& dir = options.outDir;
    output = OutputName(name, folder == "." ? dir : dir + (dir.back() == '/' ? "" : "/") + folder, options.suffix,
                        options.extension);
    return true;
}

std::string OverItself(const std::string& file, const std::string& output, const BatchOptions& options) {
    if (options.inPlace || IdentityOf(output) != IdentityOf(file)) return "";
    return output + " は " + file + " そのものです。置き換えるには --in-place を指定してください";
}

std::string PlanOutputs(const BatchOptions& options, std::vector<std::string>& outputs) {
    outputs.clear();
    std::map<Identity, std::size_t> inputs, written;
    // A file that is missing now is named too: another file's result could make it appear.
    for (std::size_t i = 0; i < options.files.size(); ++i) inputs.emplace(IdentityOf(options.files[i]), i);
    for (std::size_t i = 0; i < options.files.size(); ++i) {
        const std::string& file = options.files[i];
        std::string output, error;
        if (!OutputFor(file, options, output, error)) return error;
        outputs.push_back(output);
        const Identity out = IdentityOf(outputs.back());
        if (auto [other, fresh] = written.emplace(out, i); !fresh)
            return file + " と " + options.files[other->second] + " の結果がどちらも " + outputs.back() + " になります";
        if (auto input = inputs.find(out); input != inputs.end() && !(options.inPlace && input->second == i)) {
            if (input->second == i) return OverItself(file, output, options);
            return file + " の結果の " + outputs.back() + " は処理するファイルの " + options.files[input->second] + " です";
        }
    }
    return "";
}
