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
}

namespace {

constexpr StepCommand Step(UINT id, StepKind kind, InPlaceRoutine routine) { return {id, kind, routine, nullptr}; }
constexpr StepCommand Step(UINT id, NewBlockRoutine routine) { return {id, StepKind::NewBlock, nullptr, routine}; }

constexpr StepCommand kMosaic = Step(ID_MOSAIC, StepKind::InPlace, [](BYTE* b, UINT w, UINT h) { MosaicBits(b, w, h, 10); });
constexpr StepCommand kNegative = Step(ID_NEGATIVE, StepKind::SelfInverse, [](BYTE* b, UINT w, UINT h) { NegativeBits(b, w, h); });
constexpr StepCommand kGrayScale = Step(ID_GRAYSCALE, StepKind::InPlace, [](BYTE* b, UINT w, UINT h) { GrayScaleBits(b, w, h); });
constexpr StepCommand kThreshold =
    Step(ID_THRESHOLD, StepKind::InPlace, [](BYTE* b, UINT w, UINT h) { ThresholdBits(b, w, h, 128); });
constexpr StepCommand kDither = Step(ID_DITHER, StepKind::InPlace, [](BYTE* b, UINT w, UINT h) { DitherBits(b, w, h); });
constexpr StepCommand kMirror = Step(ID_MIRROR, StepKind::SelfInverse, [](BYTE* b, UINT w, UINT h) { MirrorBits(b, w, h); });
constexpr StepCommand kFlip = Step(ID_FLIP, StepKind::SelfInverse, [](BYTE* b, UINT w, UINT h) { FlipBits(b, w, h); });
constexpr StepCommand kRotate180 = Step(ID_ROTATE180, StepKind::SelfInverse, [](BYTE* b, UINT w, UINT h) {
    MirrorBits(b, w, h);
    FlipBits(b, w, h);
});
constexpr StepCommand kBrighter = Step(ID_BRIGHTER, StepKind::InPlace, [](BYTE* b, UINT w, UINT h) { BrightenBits(b, w, h); });
constexpr StepCommand kDarker = Step(ID_DARKER, StepKind::InPlace, [](BYTE* b, UINT w, UINT h) { DarkenBits(b, w, h); });
constexpr StepCommand kBlur = Step(ID_BLUR, [](const BYTE* s, BYTE* d, UINT w, UINT h) { BlurBits(s, d, w, h); });
constexpr StepCommand kSharpen = Step(ID_SHARPEN, [](const BYTE* s, BYTE* d, UINT w, UINT h) { SharpenBits(s, d, w, h); });
constexpr StepCommand kEmboss = Step(ID_EMBOSS, [](const BYTE* s, BYTE* d, UINT w, UINT h) { EmbossBits(s, d, w, h, 3, 3); });
constexpr StepCommand kFourWay = Step(ID_FOURWAY, [](const BYTE* s, BYTE* d, UINT w, UINT h) { FourWayBits(s, d, w, h); });

}  // namespace

// A new-block command fills its block before the old one goes; without it the image stays as
// it was.
void COrvanDoc::Perform(const StepCommand& command) {
    if (m_hBits == nullptr) return;
    CWaitCursor wait;
    Picture picture = CurrentPicture();
    if (history_.Apply(command, picture) == StepResult::NoMemory) {
        ReportError(IDS_OUT_OF_MEMORY);
        return;
    }
    TakePicture(picture);
    Repaint(FALSE);
}

void COrvanDoc::OnMosaic() { Perform(kMosaic); }
void COrvanDoc::OnNegative() { Perform(kNegative); }
void COrvanDoc::OnGrayScale() { Perform(kGrayScale); }
void COrvanDoc::OnThreshold() { Perform(kThreshold); }
void COrvanDoc::OnDither() { Perform(kDither); }
void COrvanDoc::OnMirror() { Perform(kMirror); }
void COrvanDoc::OnFlip() { Perform(kFlip); }
void COrvanDoc::OnRotate180() { Perform(kRotate180); }
void COrvanDoc::OnBrighter() { Perform(kBrighter); }
void COrvanDoc::OnDarker() { Perform(kDarker); }
void COrvanDoc::OnBlur() { Perform(kBlur); }
void COrvanDoc::OnSharpen() { Perform(kSharpen); }
void COrvanDoc::OnEmboss() { Perform(kEmboss); }
void COrvanDoc::OnFourWay() { Perform(kFourWay); }
