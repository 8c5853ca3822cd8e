// A string of the system's text, loadable from the string table.
#pragma once

#include <string>

#include "platform/win/types.h"

class CString {
public:
    CString() = default;
    CString(LPCSTR text) : text_(text == nullptr ? "" : text) {}
    CString(std::string text) : text_(std::move(text)) {}

    // Loads string `id` of the string table; FALSE, leaving the string empty, when there is none.
    BOOL LoadString(UINT id);

    operator LPCSTR() const { return text_.c_str(); }
    const std::string& str() const { return text_; }
    int GetLength() const { return int(text_.size()); }
    BOOL IsEmpty() const { return text_.empty(); }
    CString& operator+=(const CString& other) {
        text_ += other.text_;
        return *this;
    }
    friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
    friend bool operator==(const CString& a, LPCSTR b) { return a.text_ == (b == nullptr ? "" : b); }

private:
    std::string text_;
};
