#pragma once
// An off-screen painter that stands in for a window's painter during one paint:
// everything is drawn into a pixmap covering one rectangle, in the same logical
// coordinates as the target, and the finished picture reaches the target in one
// copy when the CMemDC is destroyed. Lives on the stack of one paintEvent and
// must be destroyed before the target painter ends.
//
//   QPainter dc(this);
//   CMemDC mem(&dc, &m_rcClient);
//   mem->drawPixmap(...);           // or mem.Painter()
//
// Without a rectangle it covers the target's clip box (so only the invalid part
// of a window is drawn), or the whole device when the target has no clip.
// bCopyBackground: the area starts as what the target already shows; otherwise
// it starts filled with the target's background colour.
// A printer target is drawn on directly.
#include <QPainter>
#include <QPixmap>
#include <QRect>

class CMemDC
{
public:
    explicit CMemDC(QPainter* pDC, const QRect* pRect = nullptr, bool bCopyBackground = false);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    QPainter* Painter() { return m_bMemDC ? &m_painter : m_pDC; }
    QPainter* operator->() { return Painter(); }
    operator QPainter*() { return Painter(); }

    // The area covered, in the target's logical coordinates.
    const QRect& GetRect() const { return m_rect; }

private:
    QPixmap m_bitmap;
    QPainter m_painter;
    QPainter* m_pDC;
    QRect m_rect;
    QRect m_rcDevice; // m_rect in the target's device pixels
    bool m_bMemDC;
};
