// The image commands, one row each: the command id (which also finds its menu text in the
// resources), the name by which orvan-fx asks for it, how it changes the document's block, its
// routine and the arguments the routine is given. The document's command routing, orvan-fx's
// names and --list, and through --list the completion and the manual page, all read this table;
// a new command is one row in image_commands.cpp and its routine.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/win/types.h"

// How a command changes the block; an undo history keeps according to it.
enum class CommandKind {
    InPlace,      // rewrites the block where it is, losing what it overwrites
    SelfInverse,  // rewrites it in place, and running it again gives the block back
    NewBlock,     // fills a new block beside the old one, which then goes
};

// Up to four numbers: a row's fixed arguments, or those given to orvan-fx as `name=TEXT`.
using CommandArgs = std::array<std::int32_t, 4>;

struct BlockSize {
    UINT width;
    UINT height;
};

using InPlaceRoutine = void (*)(BYTE* bits, UINT width, UINT height, const CommandArgs& args);
// Reads the whole source and writes every pixel of the destination, of the size that the row's
// size rule gives; the destination's row padding is left zero. False when the routine could not
// have the little working memory it takes; the destination is then to be thrown away.
using NewBlockRoutine = bool (*)(const BYTE* src, UINT width, UINT height, BYTE* dst, BlockSize dstSize,
                                 const CommandArgs& args);
// The size of the new block for an image of width x height.
using SizeRule = BlockSize (*)(UINT width, UINT height, const CommandArgs& args);
// Reads the text after `name=` into args; false when it is not well formed.
using ArgumentParser = bool (*)(std::string_view text, CommandArgs& args);
// Whether the arguments fit an image of width x height.
using FitRule = bool (*)(UINT width, UINT height, const CommandArgs& args);

struct ImageCommand {
    UINT id;
    const char* name;
    CommandKind kind;
    InPlaceRoutine inPlace;    // for InPlace and SelfInverse
    NewBlockRoutine newBlock;  // for NewBlock
    CommandArgs args{};        // what the routine gets unless orvan-fx gives others
    SizeRule size = nullptr;   // null: the new block has the image's size
    ArgumentParser parse = nullptr;  // null: the command takes no argument
    // How orvan-fx spells the argument (`=WxH+X+Y`), where the command cannot go without one:
    // the editor asks for it, and orvan-fx refuses the name alone.
    const char* needs = nullptr;
    FitRule fits = nullptr;  // null: the arguments fit any image
};

// Every command, in the order of the menu's effects.
std::span<const ImageCommand> ImageCommands();
// Cut's white fill of the rectangle `=WxH+X+Y`, as crop takes it: a step of the editor's history
// under Cut's name, and no command of orvan-fx.
const ImageCommand& CutFillCommand();
const ImageCommand* FindCommand(UINT id);
const ImageCommand* FindCommand(std::string_view name);

// A command with the arguments that it runs with.
struct CommandCall {
    const ImageCommand* command;
    CommandArgs args;
};

// Reads one orvan-fx word, `name` (the row's arguments) or `name=TEXT`; false for an unknown name,
// an argument given to a command that takes none, or one that is not well formed.
bool ParseCommandCall(std::string_view word, CommandCall& call);
