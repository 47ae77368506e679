#include "Keys.h"

namespace {

// One row of the key map: count consecutive Qt keys from qtKey and as many codes from vk. A keypad row
// holds only for a key of the numeric keypad, which has codes of its own. A Qt key takes the first row
// that holds it, the keypad rows first for a key of the keypad; a code takes the first row that has it.
struct KeyMapRow {
    int qtKey;
    Word vk;
    int count;
    bool keypad;
};

constexpr KeyMapRow kKeyMap[] = {
    // The numeric keypad's digits and operators; its other keys are those of the main keyboard.
    {Qt::Key_0, VK_NUMPAD0, 10, true},
    {Qt::Key_Plus, VK_ADD, 1, true},
    {Qt::Key_Minus, VK_SUBTRACT, 1, true},
    {Qt::Key_Period, VK_DECIMAL, 1, true},
    {Qt::Key_Slash, VK_DIVIDE, 1, true},

    {Qt::Key_A, 'A', 26, false},
    {Qt::Key_0, '0', 10, false},
    {Qt::Key_F1, VK_F1, 24, false},
    {Qt::Key_Backspace, VK_BACK, 1, false},
    {Qt::Key_Tab, VK_TAB, 1, false},
    {Qt::Key_Backtab, VK_TAB, 1, false},
    {Qt::Key_Return, VK_RETURN, 1, false},
    {Qt::Key_Enter, VK_RETURN, 1, false},
    {Qt::Key_Shift, VK_SHIFT, 1, false},
    {Qt::Key_Control, VK_CONTROL, 1, false},
    {Qt::Key_Alt, VK_MENU, 1, false},
    {Qt::Key_Pause, VK_PAUSE, 1, false},
    {Qt::Key_CapsLock, VK_CAPITAL, 1, false},
    {Qt::Key_Escape, VK_ESCAPE, 1, false},
    {Qt::Key_Space, VK_SPACE, 1, false},
    {Qt::Key_PageUp, VK_PRIOR, 1, false},
    {Qt::Key_PageDown, VK_NEXT, 1, false},
    {Qt::Key_End, VK_END, 1, false},
    {Qt::Key_Home, VK_HOME, 1, false},
    {Qt::Key_Left, VK_LEFT, 1, false},
    {Qt::Key_Up, VK_UP, 1, false},
    {Qt::Key_Right, VK_RIGHT, 1, false},
    {Qt::Key_Down, VK_DOWN, 1, false},
    {Qt::Key_Print, VK_SNAPSHOT, 1, false},
    {Qt::Key_Insert, VK_INSERT, 1, false},
    {Qt::Key_Delete, VK_DELETE, 1, false},
    {Qt::Key_Meta, VK_LWIN, 1, false},
    {Qt::Key_Menu, VK_APPS, 1, false},
    {Qt::Key_Asterisk, VK_MULTIPLY, 1, false},
    {Qt::Key_NumLock, VK_NUMLOCK, 1, false},
    {Qt::Key_ScrollLock, VK_SCROLL, 1, false},
    {Qt::Key_Semicolon, VK_OEM_1, 1, false},
    // The key of '=' and '+'.
    {Qt::Key_Equal, VK_OEM_PLUS, 1, false},
    {Qt::Key_Plus, VK_OEM_PLUS, 1, false},
    {Qt::Key_Comma, VK_OEM_COMMA, 1, false},
    {Qt::Key_Minus, VK_OEM_MINUS, 1, false},
    {Qt::Key_Period, VK_OEM_PERIOD, 1, false},
    {Qt::Key_Slash, VK_OEM_2, 1, false},
    {Qt::Key_QuoteLeft, VK_OEM_3, 1, false},
    {Qt::Key_BracketLeft, VK_OEM_4, 1, false},
    {Qt::Key_Backslash, VK_OEM_5, 1, false},
    {Qt::Key_BracketRight, VK_OEM_6, 1, false},
    {Qt::Key_Apostrophe, VK_OEM_7, 1, false},
};

} // namespace

Word QtKeyToVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers & Qt::KeypadModifier;
    for (const KeyMapRow& row : kKeyMap) {
        if (row.keypad && !keypad) continue;
        if (qtKey >= row.qtKey && qtKey < row.qtKey + row.count) return Word(row.vk + (qtKey - row.qtKey));
    }
    return 0;
}

int VirtualKeyToQtKey(Word vk) {
    for (const KeyMapRow& row : kKeyMap) {
        if (vk >= row.vk && vk < row.vk + row.count)
            return (row.qtKey + (vk - row.vk)) | (row.keypad ? int(Qt::KeypadModifier) : 0);
    }
    return 0;
}

TShiftState QtModifiersToShift(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
    TShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (b & Qt::LeftButton) s |= ssLeft;
    if (b & Qt::RightButton) s |= ssRight;
    if (b & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

QKeySequence ShortCutToKeySequence(TShortCut shortCut) {
    const int key = VirtualKeyToQtKey(Word(shortCut & 0xFF));
    if (!key) return QKeySequence();
    int mods = 0;
    if (shortCut & scShift) mods |= Qt::SHIFT;
    if (shortCut & scCtrl) mods |= Qt::CTRL;
    if (shortCut & scAlt) mods |= Qt::ALT;
    return QKeySequence(key | mods);
}
