#include "load_refusal.h"

#include "resources/resource_ids.h"

namespace {

struct Told {
    LoadRefusal refusal;
    const char* name;
    UINT message;
};

constexpr Told kTold[] = {
    {LoadRefusal::None, "none", 0},
    {LoadRefusal::FileHeaderCut, "file header cut", IDS_LOAD_FAILED},
    {LoadRefusal::HeaderSizeUnknown, "header size unknown", IDS_LOAD_FAILED},
    {LoadRefusal::InfoHeaderCut, "info header cut", IDS_LOAD_FAILED},
    {LoadRefusal::MasksCut, "masks cut", IDS_LOAD_FAILED},
    {LoadRefusal::ColourTableCut, "colour table cut", IDS_LOAD_FAILED},
    {LoadRefusal::BadSize, "bad size", IDS_OUT_OF_MEMORY},
    {LoadRefusal::NoPixelData, "no pixel data", IDS_OUT_OF_MEMORY},
    {LoadRefusal::NoMemory, "no memory", IDS_OUT_OF_MEMORY},
    {LoadRefusal::Undecodable, "undecodable", IDS_LOAD_FAILED},
    {LoadRefusal::Damaged, "damaged", IDS_LOAD_FAILED},
};

const Told& Of(LoadRefusal refusal) {
    for (const Told& told : kTold)
        if (told.refusal == refusal) return told;
    return kTold[0];
}

}  // namespace

UINT MessageOf(LoadRefusal refusal) { return Of(refusal).message; }

const char* NameOf(LoadRefusal refusal) { return Of(refusal).name; }
