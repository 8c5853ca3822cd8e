#include "clipboard.h"

#include <cstring>

#include "gdi.h"
#include "memory.h"
#include "seams.h"
#include "surface.h"

namespace {

// The clipboard of a process without a desktop.
class ProcessStore final : public ClipboardStore {
public:
    ~ProcessStore() override { Clear(); }
    void Clear() override {
        ReleaseZeroed(image_.rows, std::size_t(image_.width) * std::size_t(image_.height) * 4);
        image_ = {};
    }
    void Put(ClipboardImage image) override {
        Clear();
        image_ = image;
    }
    bool HasImage() const override { return image_.rows != nullptr; }
    HBITMAP Take() override {
        std::uint32_t* rows = nullptr;
        HBITMAP copy = CreateBitmapWithRows(image_.width, image_.height, &rows);
        if (copy != nullptr) std::memcpy(rows, image_.rows, std::size_t(image_.width) * std::size_t(image_.height) * 4);
        return copy;
    }

private:
    ClipboardImage image_{};
};

struct Clipboard {
    ClipboardStore* store = nullptr;
    bool open = false;
    HBITMAP given = nullptr;  // the bitmap handed out by GetClipboardData, deleted on close
};

Clipboard& TheClipboard() {
    static Clipboard clipboard;
    return clipboard;
}

ClipboardStore& Store() {
    static ProcessStore process;
    Clipboard& c = TheClipboard();
    return c.store != nullptr ? *c.store : process;
}

}  // namespace

void SetClipboardStore(ClipboardStore* store) { TheClipboard().store = store; }

BOOL OpenClipboard(HWND) {
    if (seams::ShouldFail(seams::Site::OpenClipboard)) return FALSE;
    Clipboard& c = TheClipboard();
    if (c.open) return FALSE;
    c.open = true;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!TheClipboard().open) return FALSE;
    Store().Clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    if (seams::ShouldFail(seams::Site::SetClipboardData)) return nullptr;
    if (!TheClipboard().open || format != CF_BITMAP || PixelsOfBitmap(static_cast<HBITMAP>(data)) == nullptr) return nullptr;
    ClipboardImage image{};
    if (!ReleaseBitmapRows(static_cast<HBITMAP>(data), &image.rows, &image.width, &image.height)) return nullptr;
    Store().Put(image);
    return data;
}

HANDLE GetClipboardData(UINT format) {
    Clipboard& c = TheClipboard();
    if (!c.open || format != CF_BITMAP) return nullptr;
    if (c.given != nullptr) return c.given;
    if (!Store().HasImage()) return nullptr;
    c.given = CreateDeferredBitmap([] { return Store().Take(); });
    return c.given;
}

BOOL CloseClipboard() {
    Clipboard& c = TheClipboard();
    if (!c.open) return FALSE;
    DeleteObject(c.given);
    c.given = nullptr;
    c.open = false;
    return TRUE;
}
