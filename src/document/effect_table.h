// The fourteen effect commands: identifier, the document's handler, the name by which the
// command-line tool asks for it, and whether the handler builds a new block beside the old one
// (so that it holds two images at once). The command map and the tool both read this one table.
#pragma once

#include <array>

#include "orvan_doc.h"

struct EffectCommand {
    UINT id;
    void (COrvanDoc::*handler)();
    const char* name;
    bool newBlock;
};

extern const std::array<EffectCommand, 14> kEffectCommands;

const EffectCommand* FindEffect(const char* name);
