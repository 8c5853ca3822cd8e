// The image document: one 24-bit picture in one locked block of movable memory.
#pragma once

#include <vector>

#include "command_result.h"
#include "formats/format.h"
#include "formats/reader.h"
#include "formats/writer.h"
#include "history.h"
#include "image_commands.h"
#include "load_refusal.h"
#include "platform/afx/document.h"
#include "platform/win/types.h"

// A header with room for the 256 colour entries of the largest table a file can bring.
struct BITMAPINFO256 {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};

class COrvanDoc : public CDocument {
public:
    COrvanDoc();
    ~COrvanDoc() override;
    void Serialize(CArchive& archive) override;
    std::optional<std::uint64_t> StoredSize() const override;
    BOOL OnNewDocument() override;
    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;
    // Opens as OpenImage does and reports what failed; a file that is no picture leaves the
    // document empty and open.
    BOOL OnOpenDocument(LPCSTR path) override;

    // Loading and saving that report nothing: a refused file leaves the document empty.
    Result OpenImage(LPCSTR path);
    Result ReadImage(CFile& file);
    Result SaveImage(LPCSTR path);
    Result WriteImage(CFile& file);
    // Runs an image command on the picture as a step of its history and repaints it; without
    // memory for a new block the picture stays as it was. Nothing happens without a picture.
    Result Run(const CommandCall& call);
    Result Run(const ImageCommand& command) { return Run({&command, command.args}); }

    void OnUpdateFileSave(CCmdUI* ui);
    // A save marks the picture saved in the history.
    BOOL OnSaveDocument(LPCSTR path) override;

    // Undo and redo of the picture's changes.
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* ui);
    void OnUpdateEditRedo(CCmdUI* ui);

    // Why the last load left the document empty; None after one that loaded, or that the
    // archive's error ended.
    LoadRefusal Refusal() const { return refusal_; }
    // The reader's own words for it ("damaged PNG: ...", "unsupported format"); empty when it
    // has none.
    const std::string& RefusalReason() const { return reason_; }

    // The format a save writes: the one the file was read in, and after a Save As the one its
    // extension names; a new or pasted picture is a BMP.
    formats::Format SaveFormat() const { return saving_.format; }
    int SaveQuality() const override { return saving_.quality; }
    BOOL CanRewriteOwnFile() const override { return formats::Writable(saving_.format); }
    void SetSaveFormat(formats::Format format, int quality) { saving_ = {format, quality}; }
    // Saves in the format that the extension of `path` names, BMP when it names none, at
    // `quality` for JPEG and WebP (1 to 100; anything else keeps the last one).
    BOOL OnSaveDocumentAs(LPCSTR path, int quality) override;

    // Clipboard commands.
    void OnEditCopy();
    // The rectangle of the picture to the clipboard; false, the clipboard as it was, when it
    // leaves the picture or the copy cannot be made (reported).
    bool CopyPart(LONG left, LONG top, LONG width, LONG height);
    // Copies the rectangle, then paints it white as one step of the history.
    void Cut(LONG left, LONG top, LONG width, LONG height);
    void OnEditPaste();
    void OnUpdateEditCopy(CCmdUI* ui);
    void OnUpdateEditPaste(CCmdUI* ui);

    HWND m_hWndView;
    BITMAPINFO256 m_bmi;
    BYTE* m_pBits;
    HGLOBAL m_hBits;
    LONG m_nWidth;
    LONG m_nHeight;

private:
    void Store(CArchive& archive);
    std::uint64_t StoredPixelBytes() const;
    void Load(CArchive& archive);
    LoadRefusal LoadImage(CArchive& archive);
    LoadRefusal LoadAnyFormat(CArchive& archive);
    LoadRefusal LoadCompressed(formats::Format format, formats::Reader& reader);
    void StoreCompressed(CArchive& archive);
    // Unlocks and frees the block and leaves the buffer empty.
    void Empty();
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(&m_bmi); }
    bool CopyBits(const BYTE* bits, const BITMAPINFO* info);

    Result Loaded(const std::optional<FileFailure>& failure, LPCSTR file);
    Picture CurrentPicture() const { return {m_hBits, m_pBits, m_nWidth, m_nHeight}; }
    // The picture that a step left becomes the document's, and the modified flag follows; the
    // caller repaints.
    void TakePicture(const Picture& picture);
    void ShowStep(const Picture& picture);
    void NoteUnkeptStep();
    // Invalidates the window m_hWndView and every other window of the document.
    void Repaint(BOOL erase);

    LoadRefusal refusal_ = LoadRefusal::None;
    std::string reason_;
    struct Saving {
        formats::Format format = formats::Format::Bmp;
        int quality = formats::kDefaultQuality;
    } saving_;
    History history_;
};
