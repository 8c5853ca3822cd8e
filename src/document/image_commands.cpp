#include "image_commands.h"

#include "effects/effects.h"
#include "effects/geometry.h"
#include "geometry_args.h"
#include "resources/resource_ids.h"

namespace {

template <void (*Routine)(BYTE*, UINT, UINT)>
void Plain(BYTE* bits, UINT width, UINT height, const CommandArgs&) {
    Routine(bits, width, height);
}

template <void (*Routine)(const BYTE*, BYTE*, UINT, UINT)>
bool PlainToNew(const BYTE* src, UINT width, UINT height, BYTE* dst, BlockSize, const CommandArgs&) {
    Routine(src, dst, width, height);
    return true;
}

BlockSize Turned(UINT width, UINT height, const CommandArgs&) { return {height, width}; }

bool Crop(const BYTE* src, UINT width, UINT height, BYTE* dst, BlockSize, const CommandArgs& a) {
    CropBits(src, dst, width, height, UINT(a[2]), UINT(a[3]), UINT(a[0]), UINT(a[1]));
    return true;
}
BlockSize Cropped(UINT, UINT, const CommandArgs& a) { return {UINT(a[0]), UINT(a[1])}; }
bool CropInside(UINT width, UINT height, const CommandArgs& a) { return CropFits(width, height, a); }

bool Resize(const BYTE* src, UINT width, UINT height, BYTE* dst, BlockSize size, const CommandArgs& a) {
    return ResizeBits(src, dst, width, height, size.width, size.height,
                      a[2] == kResizeNearest ? ResizeMethod::Nearest : ResizeMethod::Smooth);
}
// A size that cannot be made is 0 x 0, which no block fits.
BlockSize Resized(UINT width, UINT height, const CommandArgs& a) {
    const ResizedSize size = ResizeTarget(width, height, a);
    return {size.width, size.height};
}

void Rotate180(BYTE* bits, UINT width, UINT height, const CommandArgs&) {
    MirrorBits(bits, width, height);
    FlipBits(bits, width, height);
}

constexpr CommandKind kInPlace = CommandKind::InPlace, kSelfInverse = CommandKind::SelfInverse,
                      kNewBlock = CommandKind::NewBlock;

constexpr ImageCommand kCommands[] = {
    {ID_MOSAIC, "mosaic", kInPlace, [](BYTE* b, UINT w, UINT h, const CommandArgs& a) { MosaicBits(b, w, h, a[0]); },
     nullptr, {10}},
    {ID_NEGATIVE, "negative", kSelfInverse, Plain<NegativeBits>, nullptr},
    {ID_BLUR, "blur", kNewBlock, nullptr, PlainToNew<BlurBits>},
    {ID_SHARPEN, "sharpen", kNewBlock, nullptr, PlainToNew<SharpenBits>},
    {ID_EMBOSS, "emboss", kNewBlock, nullptr,
     [](const BYTE* s, UINT w, UINT h, BYTE* d, BlockSize, const CommandArgs& a) {
         EmbossBits(s, d, w, h, a[0], a[1]);
         return true;
     },
     {3, 3}},
    {ID_GRAYSCALE, "grayscale", kInPlace, Plain<GrayScaleBits>, nullptr},
    {ID_THRESHOLD, "threshold", kInPlace,
     [](BYTE* b, UINT w, UINT h, const CommandArgs& a) { ThresholdBits(b, w, h, a[0]); }, nullptr, {128}},
    {ID_DITHER, "dither", kInPlace, Plain<DitherBits>, nullptr},
    {ID_FOURWAY, "fourway", kNewBlock, nullptr, PlainToNew<FourWayBits>},
    {ID_MIRROR, "mirror", kSelfInverse, Plain<MirrorBits>, nullptr},
    {ID_FLIP, "flip", kSelfInverse, Plain<FlipBits>, nullptr},
    {ID_ROTATE180, "rotate180", kSelfInverse, Rotate180, nullptr},
    {ID_BRIGHTER, "brighter", kInPlace, Plain<BrightenBits>, nullptr},
    {ID_DARKER, "darker", kInPlace, Plain<DarkenBits>, nullptr},
    {ID_ROTATE90, "rotate90", kNewBlock, nullptr, PlainToNew<RotateClockwiseBits>, {}, Turned},
    {ID_ROTATE270, "rotate270", kNewBlock, nullptr, PlainToNew<RotateCounterClockwiseBits>, {}, Turned},
    {ID_CROP, "crop", kNewBlock, nullptr, Crop, {}, Cropped, ParseCrop, "=WxH+X+Y", CropInside},
    {ID_RESIZE, "resize", kNewBlock, nullptr, Resize, {}, Resized, ParseResize, "=WxH|P%[:nearest]"},
};

constexpr ImageCommand kCutFill{ID_EDIT_CUT, "cut", kInPlace,
                                [](BYTE* b, UINT w, UINT h, const CommandArgs& a) {
                                    FillWhiteBits(b, w, h, UINT(a[2]), UINT(a[3]), UINT(a[0]), UINT(a[1]));
                                },
                                nullptr, {}, nullptr, ParseCrop, "=WxH+X+Y", CropInside};

}  // namespace

std::span<const ImageCommand> ImageCommands() { return kCommands; }
const ImageCommand& CutFillCommand() { return kCutFill; }

const ImageCommand* FindCommand(UINT id) {
    for (const ImageCommand& command : kCommands)
        if (command.id == id) return &command;
    return nullptr;
}

const ImageCommand* FindCommand(std::string_view name) {
    for (const ImageCommand& command : kCommands)
        if (name == command.name) return &command;
    return nullptr;
}

bool ParseCommandCall(std::string_view word, CommandCall& call) {
    const std::size_t equals = word.find('=');
    const ImageCommand* command = FindCommand(word.substr(0, equals));
    if (command == nullptr) return false;
    call = {command, command->args};
    if (equals == std::string_view::npos) return command->needs == nullptr;
    return command->parse != nullptr && command->parse(word.substr(equals + 1), call.args);
}
