#include "messages.h"

#include <cstdio>

#include "seams.h"

namespace {

MessageBoxHandler& BoxHandler() {
    static MessageBoxHandler handler;
    return handler;
}

BeepHandler& TheBeepHandler() {
    static BeepHandler handler;
    return handler;
}

}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) { BoxHandler() = std::move(handler); }
void SetBeepHandler(BeepHandler handler) { TheBeepHandler() = std::move(handler); }

BOOL MessageBeep(UINT type) {
    if (seams::RecordingMessages())
        seams::Record({seams::Message::Beep, "", type});
    else if (TheBeepHandler())
        TheBeepHandler()(type);
    return TRUE;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (text == nullptr) text = "";
    if (seams::RecordingMessages()) {
        seams::Record({seams::Message::Box, text, type});
        return seams::NextBoxAnswer();
    }
    if (caption == nullptr) caption = kDefaultMessageCaption;
    if (BoxHandler()) return BoxHandler()(owner, text, caption, type);
    std::fprintf(stderr, "%s\n", text);
    return IDOK;
}
