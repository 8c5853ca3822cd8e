// orvan-fx IN.bmp OUT.bmp [EFFECT ...]: opens IN as the editor does, applies the effects in
// order through the document's own commands, and saves OUT as a 24-bit BMP file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "document/effect_table.h"
#include "platform/afx/document.h"
#include "platform/afx/resources.h"
#include "process_file.h"
#include "resources/resource_ids.h"
#include "resources/resource_set.h"

namespace {

void PrintUsage(FILE* out) {
    std::fputs(
        "使い方: orvan-fx IN.bmp OUT.bmp [EFFECT ...]\n"
        "       orvan-fx --list\n"
        "IN を開き、EFFECT を順に適用して、OUT に 24 ビットの BMP ファイルとして保存します。\n"
        "EFFECT を省くと IN をそのまま 24 ビットで保存し直します。\n"
        "IN に - を指定すると標準入力から読み、OUT に - を指定すると標準出力に書き出します。\n"
        "終了ステータス: 0 成功、1 IN を読み込めない、2 使い方の誤り、3 効果を適用できない、\n"
        "4 OUT を書き込めない。\n",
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
        return kFxDone;
    }
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        PrintEffects(stdout);
        return kFxDone;
    }
    if (argc < 3) {
        PrintUsage(stderr);
        return kFxUsage;
    }
    std::vector<const EffectCommand*> effects;
    for (int i = 3; i < argc; ++i) {
        effects.push_back(FindEffect(argv[i]));
        if (effects.back() == nullptr) {
            std::fprintf(stderr, "orvan-fx: 不明な効果です: %s\n使える効果:\n", argv[i]);
            PrintEffects(stderr);
            return kFxUsage;
        }
    }
    // As other command-line tools do: no flush to the disk, and a FIFO waits for its reader.
    CDocument::SetDurableSaving(false);
    CDocument::SetSavingWaitsForReaders(true);
    return ProcessFile(argv[1], argv[2], effects);
}
