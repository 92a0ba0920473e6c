#pragma once
// Layout numbers were designed in dialog units of an Arial 9 pt dialog; this is
// the one conversion every dialog uses: x px = round(x·7/4), y px = round(y·15/8).
#include <QColor>
#include <QRect>
#include "platform/messages.h"

class CDialogUnits
{
public:
    static int ToPixelX(int dluX);
    static int ToPixelY(int dluY);
    // A rectangle given as left, top, width, height in dialog units.
    static QRect ToPixelRect(int x, int y, int cx, int cy);
};

// COLORREF 0x00BBGGRR → QColor.
inline QColor ColorFromRef(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b)
{
    return (COLORREF)((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
