/*
 * Resolves skin ids to pixmaps, cursors and icons by a linear search of the catalogs, drawing
 * pictures through CSkinPainter on demand. Bitmaps and their dimmed variants are kept in
 * QPixmapCache under per-id keys, so one is drawn again only when it is not in the cache. Every
 * LoadBitmap and LoadCursor call, hit or miss, adds its id to a function-local static set.
 * UnresolvedRequests checks those sets against the catalog, and ClearRequests empties them. Fonts
 * are built here too, with fallback families and the weight clamped to 1..1000.
 */
#include "controls/skin.h"

#include <QFontMetrics>
#include <QImage>
#include <QPixmapCache>
#include <QString>

#include "controls/skincatalog.h"
#include "controls/skinpainter.h"
#include "platform/dialogunits.h"

namespace {

// A function-local static makes the set exist on first use, whatever the order of static
// initialisation.
std::set<UINT>& BitmapRequests()
{
    static std::set<UINT> s;
    return s;
}

std::set<UINT>& CursorRequests()
{
    static std::set<UINT> s;
    return s;
}

const CSkinBitmapEntry* FindBitmap(UINT nId)
{
    // Id 0 is never looked up, even if a catalog row used it.
    if (nId == 0)
        return nullptr;
    for (const CSkinBitmapEntry& e : SkinBitmapCatalog())
        if (e.nId == nId)
            return &e;
    return nullptr;
}

const CSkinCursorEntry* FindCursor(UINT nId)
{
    if (nId == 0)
        return nullptr;
    for (const CSkinCursorEntry& e : SkinCursorCatalog())
        if (e.nId == nId)
            return &e;
    return nullptr;
}

} // namespace

QPixmap CSkin::LoadBitmap(UINT nId)
{
    // The id is recorded before the lookup, so unknown ids show up in UnresolvedRequests.
    BitmapRequests().insert(nId);
    const CSkinBitmapEntry* e = FindBitmap(nId);
    if (!e)
        return QPixmap();
    // Qt's pixmap cache owns the drawn pictures, so they go away with the
    // application and a repaint does not redraw the artwork.
    const QString key = QStringLiteral("lumbra-skin-bitmap-%1").arg(nId);
    QPixmap pm;
    // A cache hit skips drawing; an entry the cache has dropped is simply drawn again.
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = CSkinPainter::DrawBitmap(*e);
    QPixmapCache::insert(key, pm);
    return pm;
}

namespace {
// Grey of c, moved halfway to the page background: dim, without colour.
QRgb Dimmed(QRgb c)
{
    // For an opaque white pixel, qGray gives 255, so each channel becomes (255 + the background's
    // channel) / 2. Alpha is kept.
    const QColor bk = ColorFromRef(SKIN_CLR_PAGE_BK);
    const int g = qGray(c);
    return qRgba((g + bk.red()) / 2, (g + bk.green()) / 2, (g + bk.blue()) / 2, qAlpha(c));
}
} // namespace

QPixmap CSkin::LoadDisabledBitmap(UINT nId)
{
    // Going through LoadBitmap records the id as a request and caches the normal picture as well.
    const QPixmap normal = LoadBitmap(nId);
    if (normal.isNull())
        return normal;
    const QString key = QStringLiteral("lumbra-skin-disabled-%1").arg(nId);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    // Converting to ARGB32 lets each scan line be read as QRgb values.
    QImage img = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = Dimmed(line[x]);
    }
    pm = QPixmap::fromImage(img);
    QPixmapCache::insert(key, pm);
    return pm;
}

QColor CSkin::DisabledColor(const QColor& c)
{
    return QColor::fromRgba(Dimmed(c.rgba()));
}

QSize CSkin::BitmapSize(UINT nId)
{
    const CSkinBitmapEntry* e = FindBitmap(nId);
    return e ? QSize(e->nWidth, e->nHeight) : QSize();
}

bool CSkin::HasBitmap(UINT nId) { return FindBitmap(nId) != nullptr; }

QIcon CSkin::LoadIcon(UINT nId)
{
    QIcon icon;
    // Only the application icon is known; any other id returns an empty icon.
    if (nId != IDI_LUMBRA)
        return icon;
    for (int size : {32, 48, 128, 256})
        icon.addFile(QStringLiteral(":/lumbra/lumbra-%1.png").arg(size), QSize(size, size));
    return icon;
}

QCursor CSkin::LoadCursor(UINT nId, bool* pbOk)
{
    CursorRequests().insert(nId);
    const CSkinCursorEntry* e = FindCursor(nId);
    // *pbOk is written on both paths whenever a pointer is given.
    if (pbOk)
        *pbOk = e != nullptr;
    if (!e)
        return QCursor(Qt::ArrowCursor);
    // Cursors are not cached, so every call draws the picture again.
    return QCursor(CSkinPainter::DrawCursor(*e), e->nHotX, e->nHotY);
}

bool CSkin::HasCursor(UINT nId) { return FindCursor(nId) != nullptr; }

std::vector<UINT> CSkin::BitmapIds()
{
    std::vector<UINT> ids;
    for (const CSkinBitmapEntry& e : SkinBitmapCatalog())
        ids.push_back(e.nId);
    return ids;
}

std::vector<UINT> CSkin::CursorIds()
{
    std::vector<UINT> ids;
    for (const CSkinCursorEntry& e : SkinCursorCatalog())
        ids.push_back(e.nId);
    return ids;
}

std::set<UINT> CSkin::RequestedBitmapIds() { return BitmapRequests(); }
std::set<UINT> CSkin::RequestedCursorIds() { return CursorRequests(); }

// Bitmap and cursor misses land in one list, bitmaps first, each group in ascending id order as
// the sets hold them.
std::vector<UINT> CSkin::UnresolvedRequests()
{
    std::vector<UINT> bad;
    for (UINT id : BitmapRequests())
        if (!HasBitmap(id))
            bad.push_back(id);
    for (UINT id : CursorRequests())
        if (!HasCursor(id))
            bad.push_back(id);
    return bad;
}

void CSkin::ClearRequests()
{
    BitmapRequests().clear();
    CursorRequests().clear();
}

QFont CSkin::ArialPixelFont(int nCellHeightPx, int nWeight)
{
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    // qBound keeps out-of-range weights such as 0 or 2000 inside QFont's 1..1000 range.
    f.setWeight(QFont::Weight(qBound(1, nWeight, 1000)));
    // A positive font height names the character cell (ascent + descent), so
    // take the largest pixel size whose cell fits it.
    int px = qMax(1, nCellHeightPx);
    f.setPixelSize(px);
    // The size shrinks one pixel at a time from the cell height. If 14 px gives a line height of
    // 16, it tries 13, then 12, and so on until the height fits or px reaches 1.
    while (px > 1 && QFontMetrics(f).height() > nCellHeightPx)
        f.setPixelSize(--px);
    return f;
}

QFont CSkin::ArialPointFont(double dPoints, int nWeight)
{
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    f.setWeight(QFont::Weight(qBound(1, nWeight, 1000)));
    // A zero or negative size falls back to 9 points.
    f.setPointSizeF(dPoints > 0 ? dPoints : 9.0);
    return f;
}
