// orvan-fx IN.bmp OUT.bmp [EFFECT ...]: opens IN as the editor does, applies the effects in
// order through the document's own commands, and saves OUT as a 24-bit BMP file.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "document/effect_table.h"
#include "document/orvan_doc.h"
#include "platform/afx/resources.h"
#include "resources/resource_ids.h"
#include "resources/resource_set.h"

namespace {

constexpr int kOk = 0;
constexpr int kLoadFailed = 1;
constexpr int kUsage = 2;

void PrintUsage(FILE* out) {
    std::fputs(
        "使い方: orvan-fx IN.bmp OUT.bmp [EFFECT ...]\n"
        "       orvan-fx --list\n"
        "IN を開き、EFFECT を順に適用して、OUT に 24 ビットの BMP ファイルとして保存します。\n"
        "EFFECT を省くと IN をそのまま 24 ビットで保存し直します。\n",
        out);
}

// The effect's menu text, without its access key.
std::string MenuText(UINT id) {
    const MenuResource* menu = AfxFindMenu(IDR_ORVANTYPE);
    if (menu == nullptr) return "";
    for (const MenuEntryResource& entry : menu->entries) {
        if (entry.kind != MenuEntryKind::Command || entry.id != id) continue;
        std::string text = entry.text;
        if (auto key = text.find("(&"); key != std::string::npos) text.erase(key);
        return text;
    }
    return "";
}

void PrintEffects(FILE* out) {
    for (const EffectCommand& effect : kEffectCommands) std::fprintf(out, "%-10s %s\n", effect.name, MenuText(effect.id).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    AfxSetResourceSet(OrvanResources());
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage(stdout);
        return kOk;
    }
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        PrintEffects(stdout);
        return kOk;
    }
    if (argc < 3) {
        PrintUsage(stderr);
        return kUsage;
    }
    for (int i = 3; i < argc; ++i)
        if (FindEffect(argv[i]) == nullptr) {
            std::fprintf(stderr, "orvan-fx: 不明な効果です: %s\n使える効果:\n", argv[i]);
            PrintEffects(stderr);
            return kUsage;
        }

    CDocument::SetDurableSaving(false);
    COrvanDoc doc;
    if (!doc.OnOpenDocument(argv[1])) return kLoadFailed;
    // A file that did not decode has been reported already; an empty one opens without a word.
    if (doc.m_hBits == nullptr) {
        std::error_code error;
        if (std::filesystem::file_size(argv[1], error) == 0 && !error)
            std::fprintf(stderr, "orvan-fx: %s に画像がありません\n", argv[1]);
        return kLoadFailed;
    }
    for (int i = 3; i < argc; ++i) (doc.*FindEffect(argv[i])->handler)();
    return doc.OnSaveDocument(argv[2]) ? kOk : kLoadFailed;
}
