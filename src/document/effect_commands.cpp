#include <cstring>

#include "effect_table.h"
#include "effects/effects.h"
#include "error_report.h"
#include "image_bytes.h"
#include "platform/afx/wait_cursor.h"
#include "platform/win/memory.h"
#include "platform/win/window.h"
#include "resources/resource_ids.h"

const std::array<EffectCommand, 14> kEffectCommands{{
    {ID_MOSAIC, &COrvanDoc::OnMosaic, "mosaic", false},
    {ID_NEGATIVE, &COrvanDoc::OnNegative, "negative", false},
    {ID_BLUR, &COrvanDoc::OnBlur, "blur", true},
    {ID_SHARPEN, &COrvanDoc::OnSharpen, "sharpen", true},
    {ID_EMBOSS, &COrvanDoc::OnEmboss, "emboss", true},
    {ID_GRAYSCALE, &COrvanDoc::OnGrayScale, "grayscale", false},
    {ID_THRESHOLD, &COrvanDoc::OnThreshold, "threshold", false},
    {ID_DITHER, &COrvanDoc::OnDither, "dither", false},
    {ID_FOURWAY, &COrvanDoc::OnFourWay, "fourway", true},
    {ID_MIRROR, &COrvanDoc::OnMirror, "mirror", false},
    {ID_FLIP, &COrvanDoc::OnFlip, "flip", false},
    {ID_ROTATE180, &COrvanDoc::OnRotate180, "rotate180", false},
    {ID_BRIGHTER, &COrvanDoc::OnBrighter, "brighter", false},
    {ID_DARKER, &COrvanDoc::OnDarker, "darker", false},
}};

const EffectCommand* FindEffect(const char* name) {
    for (const EffectCommand& effect : kEffectCommands)
        if (std::strcmp(effect.name, name) == 0) return &effect;
    return nullptr;
}

// Every window of the document shows the new pixels, not only the one whose handle it keeps.
void COrvanDoc::Repaint(BOOL erase) {
    InvalidateRect(m_hWndView, nullptr, erase);
    InvalidateViews(erase, m_hWndView);
    UpdateAllViews(nullptr);
}

void COrvanDoc::ApplyInPlace(void (*routine)(BYTE*, UINT, UINT)) {
    if (m_hBits == nullptr) return;
    CWaitCursor wait;
    routine(m_pBits, UINT(m_nWidth), UINT(m_nHeight));
    Repaint(FALSE);
}

// The new block is filled before the old one goes; without it the image stays as it was.
void COrvanDoc::ApplyToNewBlock(void (*routine)(const BYTE*, BYTE*, UINT, UINT)) {
    if (m_hBits == nullptr) return;
    CWaitCursor wait;
    HGLOBAL hNew = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(UINT(ImageBytes(m_nWidth, m_nHeight))));
    auto* pNew = static_cast<BYTE*>(GlobalLock(hNew));
    if (pNew == nullptr) {
        GlobalFree(hNew);
        ReportError(IDS_OUT_OF_MEMORY);
        return;
    }
    routine(m_pBits, pNew, UINT(m_nWidth), UINT(m_nHeight));
    GlobalUnlock(m_hBits);
    GlobalFree(m_hBits);
    m_pBits = pNew;
    m_hBits = hNew;
    Repaint(FALSE);
}

void COrvanDoc::OnMosaic() {
    ApplyInPlace([](BYTE* bits, UINT w, UINT h) { MosaicBits(bits, w, h, 10); });
}
void COrvanDoc::OnNegative() { ApplyInPlace([](BYTE* b, UINT w, UINT h) { NegativeBits(b, w, h); }); }
void COrvanDoc::OnGrayScale() { ApplyInPlace([](BYTE* b, UINT w, UINT h) { GrayScaleBits(b, w, h); }); }
void COrvanDoc::OnThreshold() {
    ApplyInPlace([](BYTE* bits, UINT w, UINT h) { ThresholdBits(bits, w, h, 128); });
}
void COrvanDoc::OnDither() { ApplyInPlace([](BYTE* b, UINT w, UINT h) { DitherBits(b, w, h); }); }
void COrvanDoc::OnMirror() { ApplyInPlace([](BYTE* b, UINT w, UINT h) { MirrorBits(b, w, h); }); }
void COrvanDoc::OnFlip() { ApplyInPlace([](BYTE* b, UINT w, UINT h) { FlipBits(b, w, h); }); }
void COrvanDoc::OnRotate180() {
    ApplyInPlace([](BYTE* bits, UINT w, UINT h) {
        MirrorBits(bits, w, h);
        FlipBits(bits, w, h);
    });
}
void COrvanDoc::OnBrighter() { ApplyInPlace([](BYTE* b, UINT w, UINT h) { BrightenBits(b, w, h); }); }
void COrvanDoc::OnDarker() { ApplyInPlace([](BYTE* b, UINT w, UINT h) { DarkenBits(b, w, h); }); }

void COrvanDoc::OnBlur() {
    ApplyToNewBlock([](const BYTE* src, BYTE* dst, UINT w, UINT h) { BlurBits(src, dst, w, h); });
}
void COrvanDoc::OnSharpen() {
    ApplyToNewBlock([](const BYTE* src, BYTE* dst, UINT w, UINT h) { SharpenBits(src, dst, w, h); });
}
void COrvanDoc::OnEmboss() {
    ApplyToNewBlock([](const BYTE* src, BYTE* dst, UINT w, UINT h) { EmbossBits(src, dst, w, h, 3, 3); });
}
void COrvanDoc::OnFourWay() {
    ApplyToNewBlock([](const BYTE* src, BYTE* dst, UINT w, UINT h) { FourWayBits(src, dst, w, h); });
}
