/*
 * Converts dialog-unit layout numbers to pixels, x by 7/4 and y by 15/8, each rounded half away
 * from zero.
 */
#include "platform/dialogunits.h"

// Integer rounding of v·num/den, half away from zero.
static int ScaleRound(int v, int num, int den)
{
    long long p = (long long)v * num;
    // Negative products round by magnitude, e.g. v = -3, num 7, den 4: p = -21, (21 + 2) / 4 = 5,
    // result -5.
    return (int)(p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den));
}

int CDialogUnits::ToPixelX(int dluX) { return ScaleRound(dluX, 7, 4); }
int CDialogUnits::ToPixelY(int dluY) { return ScaleRound(dluY, 15, 8); }

QRect CDialogUnits::ToPixelRect(int x, int y, int cx, int cy)
{
    return QRect(ToPixelX(x), ToPixelY(y), ToPixelX(cx), ToPixelY(cy));
}
