// The names a batch works on, one at a time: the arguments after `--`, or a list read from a
// file or standard input as the batch goes, one name a line or each ended by a NUL, so that a
// list of any length costs no more memory than its longest name. A name is any bytes but its
// delimiter; empty names are passed over.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class FileList {
public:
    explicit FileList(const std::vector<std::string>& names) : names_(&names) {}
    // Reads the list from `path` ("-": standard input), names ended by `delimiter`. A list that
    // cannot be opened tells why in Error() and has no names.
    FileList(const std::string& path, char delimiter);
    ~FileList();
    FileList(const FileList&) = delete;
    FileList& operator=(const FileList&) = delete;

    // The next name; false at the end of the list, or on an error that Error() then tells.
    bool Next(std::string& name);
    const std::string& Error() const { return error_; }
    // How many names the list holds, when that is known before it is read.
    std::optional<std::size_t> Size() const;

private:
    bool Fill();

    const std::vector<std::string>* names_ = nullptr;
    std::size_t index_ = 0;
    int fd_ = -1;
    bool ownsFd_ = false;
    char delimiter_ = '\n';
    std::string shown_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    bool ended_ = false;
    std::string error_;
};
