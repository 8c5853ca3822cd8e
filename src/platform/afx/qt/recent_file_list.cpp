#include "recent_file_list.h"

#include <algorithm>

#include "winapp.h"

CRecentFileList::CRecentFileList(const char* section, const char* entryPrefix, int size)
    : section_(section), entryPrefix_(entryPrefix), size_(size) {}

void CRecentFileList::Add(const std::string& path) {
    if (!entries_.empty() && entries_.front() == path) return;
    std::erase(entries_, path);
    entries_.insert(entries_.begin(), path);
    if (int(entries_.size()) > size_) entries_.resize(std::size_t(size_));
    WriteList();
}

void CRecentFileList::Remove(int index) {
    if (index < 0 || index >= int(entries_.size())) return;
    entries_.erase(entries_.begin() + index);
    WriteList();
}

void CRecentFileList::ReadList() {
    entries_.clear();
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return;
    for (int i = 0; i < size_; ++i) {
        CString path = app->GetProfileString(section_.c_str(), (entryPrefix_ + std::to_string(i + 1)).c_str());
        if (!path.IsEmpty() && std::find(entries_.begin(), entries_.end(), path.str()) == entries_.end())
            entries_.push_back(path.str());
    }
}

void CRecentFileList::WriteList() const {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return;
    for (int i = 0; i < size_; ++i) {
        std::string entry = entryPrefix_ + std::to_string(i + 1);
        app->WriteProfileString(section_.c_str(), entry.c_str(),
                                i < int(entries_.size()) ? entries_[std::size_t(i)].c_str() : nullptr);
    }
}
