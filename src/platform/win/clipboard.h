// The clipboard: a bitmap, or files that a file manager copied. What it holds comes from a store: the desktop's clipboard in
// the editor, a store inside the process elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "types.h"

// Fails while the clipboard is already open.
BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
// Hands `data` (a bitmap, for CF_BITMAP) to the clipboard, which owns it from then on; null when
// the clipboard refuses it, which leaves the bitmap with the caller.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's bitmap, owned by the clipboard and usable until CloseClipboard; null when
// there is none. Its pixels are produced only when they are first needed.
HANDLE GetClipboardData(UINT format);
BOOL CloseClipboard();
// Whether the clipboard holds CF_BITMAP or CF_HDROP, from what it last announced: the clipboard
// need not be open, and no other program is asked.
BOOL IsClipboardFormatAvailable(UINT format);
// The local files of the clipboard's CF_HDROP, in its order; empty when there are none or the
// clipboard is not open.
std::vector<std::string> GetClipboardFiles();

// An image handed to the clipboard: rows of 0xFFRRGGBB words, top first, from AllocateZeroed;
// whoever holds it releases them with ReleaseZeroed(rows, width x height x 4).
struct ClipboardImage {
    std::uint32_t* rows;
    int width;
    int height;
};

// Where the clipboard's image lives.
class ClipboardStore {
public:
    virtual ~ClipboardStore() = default;
    virtual void Clear() = 0;
    // Takes the image, rows and all.
    virtual void Put(ClipboardImage image) = 0;
    virtual bool HasImage() const = 0;
    // A new bitmap of the image (CreateBitmapWithRows), transparent pixels laid over white; null
    // when there is none or it cannot be made.
    virtual HBITMAP Take() = 0;
    // Files, for stores that can hold them.
    virtual bool HasFiles() const { return false; }
    virtual std::vector<std::string> Files() { return {}; }
};

// Null puts back the store inside the process.
void SetClipboardStore(ClipboardStore* store);
