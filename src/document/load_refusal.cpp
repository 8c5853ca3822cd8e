#include "load_refusal.h"

#include "resources/resource_ids.h"

UINT MessageOf(LoadRefusal refusal) {
    switch (refusal) {
        case LoadRefusal::BadSize:
        case LoadRefusal::NoPixelData:
        case LoadRefusal::NoMemory:
            return IDS_OUT_OF_MEMORY;
        default:
            return IDS_LOAD_FAILED;
    }
}

const char* NameOf(LoadRefusal refusal) {
    switch (refusal) {
        case LoadRefusal::None:
            return "none";
        case LoadRefusal::FileHeaderCut:
            return "file header cut";
        case LoadRefusal::HeaderSizeUnknown:
            return "header size unknown";
        case LoadRefusal::InfoHeaderCut:
            return "info header cut";
        case LoadRefusal::MasksCut:
            return "masks cut";
        case LoadRefusal::ColourTableCut:
            return "colour table cut";
        case LoadRefusal::BadSize:
            return "bad size";
        case LoadRefusal::NoPixelData:
            return "no pixel data";
        case LoadRefusal::NoMemory:
            return "no memory";
        case LoadRefusal::Undecodable:
            return "undecodable";
    }
    return "?";
}
