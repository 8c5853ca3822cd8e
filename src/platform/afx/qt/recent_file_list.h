// The recent-file list: the last files opened or saved, newest first, kept in the profile and
// written back at each change, so that a run that is killed loses none of it.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

class CRecentFileList {
public:
    // Kept in the profile under `section` as `entryPrefix` numbered from 1: File1, File2, ...
    CRecentFileList(const char* section, const char* entryPrefix, int size);

    // Puts `path` first; an entry already there moves up, and the oldest falls off a full list.
    void Add(const std::string& path);
    void Remove(int index);
    const std::vector<std::string>& Entries() const { return entries_; }

    void ReadList();
    void WriteList() const;

private:
    std::string section_;
    std::string entryPrefix_;
    int size_;
    std::vector<std::string> entries_;
};
