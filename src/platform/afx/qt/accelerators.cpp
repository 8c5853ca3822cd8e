#include "accelerators.h"

#include "platform/afx/resources.h"

WORD VirtualKeyOf(int qtKey) {
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return WORD(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return WORD(0x70 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        // The keys of + and -, wherever the layout puts them, and the keypad's.
        case Qt::Key_Plus:
        case Qt::Key_Equal: return VK_OEM_PLUS;
        case Qt::Key_Minus: return VK_OEM_MINUS;
        default: return 0;
    }
}

BYTE ModifierFlagsOf(Qt::KeyboardModifiers modifiers) {
    BYTE flags = 0;
    if (modifiers & Qt::ShiftModifier) flags |= FSHIFT;
    if (modifiers & Qt::ControlModifier) flags |= FCONTROL;
    if (modifiers & Qt::AltModifier) flags |= FALT;
    return flags;
}

UINT FindAccelerator(UINT tableId, WORD key, BYTE modifiers) {
    const AcceleratorResource* table = AfxFindAccelerators(tableId);
    if (table == nullptr || key == 0) return 0;
    constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;
    for (const AccelEntryResource& entry : table->entries)
        if ((entry.flags & FVIRTKEY) && entry.key == key && (entry.flags & kModifiers) == modifiers) return entry.command;
    return 0;
}
