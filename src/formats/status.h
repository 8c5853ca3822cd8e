// What reading or writing a picture came to, with a reason that a user can be shown.
#pragma once

#include <string>
#include <utility>

#include "format.h"

namespace formats {

struct Status {
    enum class Kind {
        Ok,
        Damaged,   // the file is not a well-formed picture of its format
        TooLarge,  // the picture's size is refused before any pixel is read
        NoMemory,  // a buffer could not be had
    };
    Kind kind = Kind::Ok;
    std::string reason;  // "damaged PNG: ...", empty when it went well

    bool Ok() const { return kind == Kind::Ok; }
    static Status Done() { return {}; }
    static Status Damaged(Format format, const std::string& detail) {
        return {Kind::Damaged, "damaged " + std::string(NameOf(format)) + (detail.empty() ? "" : ": " + detail)};
    }
    static Status TooLarge() { return {Kind::TooLarge, "picture too large"}; }
    static Status NoMemory() { return {Kind::NoMemory, "out of memory"}; }
};

}  // namespace formats
