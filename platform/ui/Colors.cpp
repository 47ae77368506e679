#include "Colors.h"

QColor ColorToQColor(TColor color) {
    const auto value = static_cast<std::uint32_t>(color);
    if (!(value & 0x80000000u)) return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    switch (value & 0xFF) {
    case 0:
        return QColor(0xC0, 0xC0, 0xC0); // scroll bar
    case 1:
        return QColor(0x00, 0x80, 0x80); // desktop
    case 5:
        return QColor(0xFF, 0xFF, 0xFF); // window
    case 6:
        return QColor(0x00, 0x00, 0x00); // window frame
    case 8:
        return QColor(0x00, 0x00, 0x00); // window text
    case 13:
        return QColor(0x00, 0x00, 0x80); // highlight
    case 14:
        return QColor(0xFF, 0xFF, 0xFF); // highlight text
    case 15:
        return QColor(0xC0, 0xC0, 0xC0); // button face
    case 16:
        return QColor(0x80, 0x80, 0x80); // button shadow
    case 17:
        return QColor(0x80, 0x80, 0x80); // grey text
    case 18:
        return QColor(0x00, 0x00, 0x00); // button text
    case 20:
        return QColor(0xFF, 0xFF, 0xFF); // button highlight
    case 21:
        return QColor(0x00, 0x00, 0x00); // 3D dark shadow
    case 22:
        return QColor(0xDF, 0xDF, 0xDF); // 3D light
    case 23:
        return QColor(0x00, 0x00, 0x00); // tooltip text
    case 24:
        return QColor(0xFF, 0xFF, 0xE1); // tooltip background
    default:
        return QColor(0xC0, 0xC0, 0xC0);
    }
}
