#include "save_mark.h"

namespace {
std::atomic<std::atomic<unsigned char>*> gBegan{nullptr};
}

void MarkSavesIn(std::atomic<unsigned char>* began) { gBegan = began; }

void NoteSaveBegan() {
    if (std::atomic<unsigned char>* began = gBegan) began->store(1);
}
