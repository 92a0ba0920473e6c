#pragma once
// The skin registry: bitmap and cursor resources by id. Every picture is our
// own artwork, drawn in code from the catalog (skincatalog.cpp) at the size the
// catalog gives; nothing is read from files.
//
// A request for an id that is 0 or not in the catalog gives a null pixmap (and
// a default cursor, with *pbOk false): a control must never take its size from
// such a result. Every request is recorded, so a test can drive the dialogs and
// then check UnresolvedRequests() is empty. UI thread only.
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <set>
#include <vector>

#include "platform/messages.h"

// The skin's recurring colours (0x00BBGGRR).
constexpr COLORREF SKIN_CLR_TEXT = 0xB4A683;      // values and captions
constexpr COLORREF SKIN_CLR_LABEL = 0x93886D;     // labels and frame text
constexpr COLORREF SKIN_CLR_FIELD_BK = 0x322614;  // field background
constexpr COLORREF SKIN_CLR_FIELD_FRAME = 0x42341E; // field and spin frame
constexpr COLORREF SKIN_CLR_ARROW = 0xE1C78A;     // spin arrows, accents
constexpr COLORREF SKIN_CLR_PAGE_BK = 0x483921;   // page background, RGB(33, 57, 72)

// Resource id of the hand cursor.
constexpr UINT IDC_HAND_CURSOR = 139;
// Resource id of the application icon (window, About box, desktop entry).
constexpr UINT IDI_LUMBRA = 128;

class CSkin
{
public:
    // The bitmap of id, or a null pixmap when id is 0 or unknown.
    static QPixmap LoadBitmap(UINT nId);
    // The look of bitmap id on a disabled control: greyed and faded toward the
    // page background (null like LoadBitmap for an unknown id).
    static QPixmap LoadDisabledBitmap(UINT nId);
    // A caption or text colour on a disabled control, dimmed the same way.
    static QColor DisabledColor(const QColor& c);
    // The catalog size of id, or an invalid QSize; not recorded as a request.
    static QSize BitmapSize(UINT nId);
    static bool HasBitmap(UINT nId);

    // The icon of id at every size it is drawn in; a null icon when unknown.
    // The application icon is resources/lumbra.svg, compiled in as PNGs.
    static QIcon LoadIcon(UINT nId);

    // The cursor of id; an arrow (and *pbOk false) when id is unknown.
    static QCursor LoadCursor(UINT nId, bool* pbOk = nullptr);
    static bool HasCursor(UINT nId);

    // Every id in the catalog.
    static std::vector<UINT> BitmapIds();
    static std::vector<UINT> CursorIds();

    // Ids asked for since the last ClearRequests, and those of them that did
    // not resolve (bitmap and cursor requests alike).
    static std::set<UINT> RequestedBitmapIds();
    static std::set<UINT> RequestedCursorIds();
    static std::vector<UINT> UnresolvedRequests();
    static void ClearRequests();

    // The program's "Arial" (Liberation Sans, Chinese in WenQuanYi Micro Hei):
    // by cell height in pixels (the button captions' 14 and 12 px) or by points.
    static QFont ArialPixelFont(int nCellHeightPx, int nWeight = 400);
    static QFont ArialPointFont(double dPoints, int nWeight = 400);
};
