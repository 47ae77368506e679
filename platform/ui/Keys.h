// The key map between Qt and the programs' virtual-key codes (VK_... in Types.h), in both directions:
// a key event's Qt key becomes the code that OnKeyDown gets, and a menu item's shortcut (TShortCut)
// becomes the Qt key sequence of its action. One table in Keys.cpp drives both.
#pragma once

#include "Types.h"

#include <QKeySequence>
#include <Qt>

// The code of a Qt key as a key event carries it (Qt::KeypadModifier for the numeric keypad); 0 for a
// key without one.
Word QtKeyToVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The Qt key of a code, with Qt::KeypadModifier for a key of the numeric keypad; 0 for none.
int VirtualKeyToQtKey(Word vk);

// The shift state of Qt's modifiers and mouse buttons.
TShiftState QtModifiersToShift(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

// The Qt key sequence of a shortcut; empty for 0 and for a code without a Qt key.
QKeySequence ShortCutToKeySequence(TShortCut shortCut);
