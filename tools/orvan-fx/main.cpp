// orvan-fx IN.bmp OUT.bmp [EFFECT ...]: opens IN as the editor does, applies the effects in
// order through the document's own commands, and saves OUT as a 24-bit BMP file. The batch
// form does the same to many files at once.
#include <cstdio>
#include <string>
#include <vector>

#include "batch.h"
#include "batch_options.h"
#include "document/image_commands.h"
#include "platform/afx/document.h"
#include "platform/afx/posix_io.h"
#include "platform/afx/resources.h"
#include "output_format.h"
#include "process_file.h"
#include "resources/resource_ids.h"
#include "resources/resource_set.h"

namespace {

void PrintUsage(FILE* out) {
    std::fputs(
        "使い方: orvan-fx [--format FMT] [--quality N] IN OUT [EFFECT ...]\n"
        "       orvan-fx --out-dir DIR [OPTION ...] [EFFECT ...] -- FILE ...\n"
        "       orvan-fx --in-place [OPTION ...] [EFFECT ...] -- FILE ...\n"
        "       orvan-fx --out-dir DIR --files-from LIST [OPTION ...] [EFFECT ...]\n"
        "       orvan-fx --list\n"
        "IN (BMP、PNG、JPEG、WebP、GIF、TIFF) を開き、EFFECT を順に適用して OUT に保存します。\n"
        "EFFECT を省くと IN をそのまま 24 ビットで保存し直します。\n"
        "IN に - を指定すると標準入力から読み、OUT に - を指定すると標準出力に書き出します。\n"
        "--out-dir と --in-place の形は、-- の後の各 FILE に同じことを何ファイルも並行して行い、\n"
        "結果を DIR に同じ名前で (--in-place だけなら FILE 自身に) 保存します。\n"
        "--files-from の形は、FILE を LIST から読みながら処理します。OPTION:\n"
        "  --out-dir DIR    結果を保存するフォルダー\n"
        "  --in-place       FILE を結果で置き換えてよい\n"
        "  --suffix S       結果の名前の拡張子の前に S を付ける\n"
        "  --jobs N         同時に処理するファイルの数 (既定: コアの数)\n"
        "  --memory SIZE    同時に処理する画像が使うメモリーの上限 (512M、4G など。\n"
        "                   既定: 使えるメモリーの 4 分の 3)\n"
        "  --keep-going     失敗したファイルがあっても残りのファイルを処理する\n"
        "  --quiet          端末に進み具合を表示しない\n"
        "  --files-from LIST  処理するファイルの名前を LIST から一行に一つずつ読む (- は標準入力)\n"
        "  -0               LIST の名前を改行ではなく NUL 文字で区切る\n"
        "  --skip-existing  結果が既にあるファイルは処理しない\n"
        "  --report FILE    ファイルごとの結果を JSON で一行ずつ FILE に書く (- は標準出力)\n"
        "  --shard I/N      ファイルを名前で N 組に分け、I 番目 (0 から) の組だけを処理する\n"
        "  --keep-tree ROOT 結果を DIR の下の、ROOT から見た FILE のパスに保存する\n"
        "どちらの形にも:\n"
        "  --format FMT     bmp、png、jpg、webp、tif のどれで書き出すか (既定: OUT の拡張子から。\n"
        "                   拡張子がないか - なら BMP。何ファイルも処理するときは結果の拡張子も変える)\n"
        "  --quality N      JPEG と WebP の画質、1 から 100 (既定: 90。WebP の 100 は可逆)\n"
        "終了ステータス: 0 成功、1 IN を読み込めない、2 使い方の誤り、3 効果を適用できない、\n"
        "4 OUT を書き込めない、5 処理するプロセスを作れない。何ファイルも処理したときは、\n"
        "そのうち最も大きいもの。中断されたときは 128 とシグナルの番号の和。\n",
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
    for (const ImageCommand& command : ImageCommands())
        std::fprintf(out, "%-10s %s\n", command.name, MenuText(command.id).c_str());
}

int UnknownEffect(const std::string& name) {
    std::fprintf(stderr, "orvan-fx: 不明な効果です: %s\n使える効果:\n", name.c_str());
    PrintEffects(stderr);
    return kFxUsage;
}

int Batch(const std::vector<std::string>& args) {
    BatchOptions options;
    std::string error, unknown;
    if (!ParseBatch(args, options, error, unknown)) {
        if (!unknown.empty()) return UnknownEffect(unknown);
        std::fprintf(stderr, "orvan-fx: %s\n", error.c_str());
        PrintUsage(stderr);
        return kFxUsage;
    }
    if (const auto& format = OutputChoiceOfRun().format) options.extension = formats::ExtensionOf(*format);
    return RunBatch(options);
}

}  // namespace

int main(int argc, char** argv) {
    OpenStandardDescriptors();
    AfxSetResourceSet(OrvanResources());
    std::vector<std::string> args(argv + 1, argv + argc);
    OutputChoice output;
    if (std::string error; !TakeOutputOptions(args, output, error)) {
        std::fprintf(stderr, "orvan-fx: %s\n", error.c_str());
        PrintUsage(stderr);
        return kFxUsage;
    }
    SetOutputChoice(output);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        PrintUsage(stdout);
        return kFxDone;
    }
    if (args.size() == 1 && args[0] == "--list") {
        PrintEffects(stdout);
        return kFxDone;
    }
    // As other command-line tools do: no flush to the disk, and a FIFO waits for its reader.
    CDocument::SetDurableSaving(false);
    CDocument::SetSavingWaitsForReaders(true);
    if (IsBatchForm(args)) return Batch(args);
    if (args.size() < 2) {
        PrintUsage(stderr);
        return kFxUsage;
    }
    std::vector<CommandCall> effects(args.size() - 2);
    for (std::size_t i = 2; i < args.size(); ++i)
        if (!ParseCommandCall(args[i], effects[i - 2])) return UnknownEffect(args[i]);
    return ProcessFile(args[0], args[1], effects);
}
