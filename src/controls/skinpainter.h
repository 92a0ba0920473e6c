#pragma once
// Draws the skin's artwork for one catalog row: one dark look built on the
// skin colours (skin.h). Every shape scales to the row's size.
#include <QPixmap>

#include "controls/skincatalog.h"

class CSkinPainter
{
public:
    static QPixmap DrawBitmap(const CSkinBitmapEntry& entry);
    static QPixmap DrawCursor(const CSkinCursorEntry& entry);
};
