/*
 * Implements a skinned slider widget. The Set...Bitmaps calls load a track bitmap and a thumb
 * bitmap and key out a mask colour, and paintEvent draws them at the pixel that PositionToPixel
 * computes from m_nPos. The geometry helpers turn the margins, the thumb size and the control's
 * length into a travel for the thumb centre, which painting and mouse handling both use, in
 * opposite directions. Mouse, key and wheel handlers change the position through SetPos, which
 * clamps and repaints, and report to the parent with posted messages. While the button is held,
 * the repeat timer gathers changes, flagged in m_bMoved, into MOVING ticks. SetChannelBitmaps
 * should come before SetThumbBitmaps, because a thumb is checked against the channel's size, or
 * against the widget's size when no channel is loaded.
 */
#include "controls/bitmapslider.h"

#include <QBitmap>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "controls/memdc.h"
#include "controls/skin.h"
#include "platform/dialogunits.h"

// m_dFreqStep is the ratio between neighbouring positions in the frequency mapping: 240 steps
// multiply 20 Hz by 1000, so position 240 lands on 20000 Hz and each step raises the frequency by
// about 2.9%.
CBitmapSlider::CBitmapSlider(QWidget* parent)
    : QWidget(parent)
    , CWndBase(this)
    , m_dFreqStep(std::pow(1000.0, 1.0 / 240.0))
{
    // StrongFocus lets both Tab and a click give the slider focus, which keyPressEvent needs for
    // the key steps.
    setFocusPolicy(Qt::StrongFocus);
    // The whole client area is drawn on every paint; nothing needs erasing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Until a channel bitmap sets it, the client rectangle is the widget's size at construction.
    m_rcClient = rect();
}

CBitmapSlider::~CBitmapSlider() = default;

// ---- geometry ---------------------------------------------------------------

int CBitmapSlider::Span() const
{
    // The thumb centre's travel is the length minus both margins and the whole thumb: a 200 px
    // vertical track with top and bottom margins of 5 and a 10 px thumb gives 180. A negative
    // result, from a thumb and margins larger than the track, is held at 0.
    const int s = m_bVertical ? m_nHeight - m_nMarginTop - m_nMarginBottom - m_nThumbHeight
                              : m_nWidth - m_nMarginLeft - m_nMarginRight - m_nThumbWidth;
    return std::max(0, s);
}

int CBitmapSlider::NearMargin() const { return m_bVertical ? m_nMarginTop : m_nMarginLeft; }
int CBitmapSlider::HalfThumb() const { return (m_bVertical ? m_nThumbHeight : m_nThumbWidth) / 2; }
int CBitmapSlider::Length() const { return m_bVertical ? m_nHeight : m_nWidth; }
int CBitmapSlider::FarMargin() const { return m_bVertical ? m_nMarginBottom : m_nMarginRight; }

// Keeps a thumb-centre coordinate on the travel, from NearMargin+HalfThumb to the length less the
// far margin and half the thumb; with the numbers above that is 10 to 190. hi is never below lo,
// so std::clamp gets a valid range even on a track that is too small.
int CBitmapSlider::ClampToTravel(int c) const
{
    const int lo = NearMargin() + HalfThumb();
    const int hi = std::max(lo, Length() - FarMargin() - HalfThumb());
    return std::clamp(c, lo, hi);
}

// Fractional pointer coordinates are floored to whole pixels on the axis the slider runs along.
int CBitmapSlider::AlongTrack(const QPointF& pt) const
{
    return m_bVertical ? qFloor(pt.y()) : qFloor(pt.x());
}

// An empty range or a track with no travel maps everything to the near end and
// to the minimum, never dividing by zero.
int CBitmapSlider::PositionToPixel(int nPos) const
{
    const int base = NearMargin() + HalfThumb();
    if (m_nMax == m_nMin)
        return base;
    // A linear map: with range 0..100 and the 180 px travel above, position 50 gives 10 +
    // 180*50/100 = 100. The product is truncated, so on a long range several positions share one
    // pixel.
    return base + int(double(Span()) * (double(nPos) - m_nMin) / (double(m_nMax) - m_nMin));
}

int CBitmapSlider::PixelToPosition(int nPixel) const
{
    const int s = Span();
    if (s == 0 || m_nMax == m_nMin)
        return m_nMin;
    // The inverse of PositionToPixel, also truncated: pixel 100 gives (100-10)/180*100 = 50.
    // Pixels before the travel give values below the minimum unless the caller clamps first, as
    // ClampToTravel does.
    return int(m_nMin + double(nPixel - NearMargin() - HalfThumb()) / s * (double(m_nMax) - m_nMin));
}

QSize CBitmapSlider::sizeHint() const
{
    // With a channel, the control asks for exactly the bitmap's size; without one, the QWidget
    // default applies.
    return m_bChannel ? QSize(m_nWidth, m_nHeight) : QWidget::sizeHint();
}

// ---- configuration ----------------------------------------------------------

QPixmap CBitmapSlider::LoadSkinned(UINT nId, bool bTransparent, COLORREF clrMask, int xMask, int yMask)
{
    QPixmap pm = CSkin::LoadBitmap(nId);
    // A null pixmap (an id that does not resolve) or an opaque request is returned as loaded.
    if (pm.isNull() || !bTransparent)
        return pm;
    // The key colour: the one given, or the colour of a chosen pixel.
    QColor key;
    // 0xFF000000 selects the pixel-key mode. The coordinates are clamped into the image, so any
    // (xMask, yMask) picks a real pixel.
    if (clrMask == 0xFF000000) {
        const QImage img = pm.toImage();
        key = img.pixelColor(std::clamp(xMask, 0, img.width() - 1), std::clamp(yMask, 0, img.height() - 1));
    } else {
        key = ColorFromRef(clrMask);
    }
    // MaskInColor makes every pixel of the key colour transparent and keeps the rest.
    pm.setMask(pm.createMaskFromColor(key, Qt::MaskInColor));
    return pm;
}

// Drops both channel pixmaps and both flags together, so m_bChannel and m_bChannelActive never
// claim a bitmap that is gone.
void CBitmapSlider::ReleaseChannel()
{
    m_bmChannel = QPixmap();
    m_bmChannelActive = QPixmap();
    m_bChannel = false;
    m_bChannelActive = false;
}

void CBitmapSlider::ReleaseThumb()
{
    m_bmThumb = QPixmap();
    m_bmThumbActive = QPixmap();
    m_bThumb = false;
    m_bThumbActive = false;
}

bool CBitmapSlider::SetChannelBitmaps(UINT nChannelID, UINT nActiveID, bool bTransparent, COLORREF clrMask,
                                      int xMask, int yMask)
{
    // Id 0 is a request to remove the channel; it succeeds and repaints.
    if (nChannelID == 0) {
        ReleaseChannel();
        update();
        return true;
    }
    // The channel is released before loading, so every failure below returns with no channel at
    // all.
    ReleaseChannel();
    QPixmap channel = LoadSkinned(nChannelID, bTransparent, clrMask, xMask, yMask);
    if (channel.isNull())
        return false;
    QPixmap active;
    if (nActiveID != 0) {
        active = LoadSkinned(nActiveID, bTransparent, clrMask, xMask, yMask);
        // paintEvent cuts the active image at the same coordinates as the normal one, so the two
        // must match in size.
        if (active.isNull() || active.size() != channel.size())
            return false;
    }
    m_bmChannel = channel;
    m_bmChannelActive = active;
    m_bChannelActive = !active.isNull();
    m_nWidth = channel.width();
    m_nHeight = channel.height();
    // The control takes the bitmap's size; the margins and the thumb travel are measured within
    // it.
    resize(m_nWidth, m_nHeight);
    m_rcClient = QRect(0, 0, m_nWidth, m_nHeight);
    m_bTransparentChannel = bTransparent;
    // A transparent channel lets the parent show through, so the widget stops claiming opaque
    // painting and asks the parent to repaint the area under it.
    setAttribute(Qt::WA_OpaquePaintEvent, !bTransparent);
    m_bChannel = true;
    if (QWidget* p = parentWidget())
        p->update(geometry());
    update();
    return true;
}

bool CBitmapSlider::SetThumbBitmaps(UINT nThumbID, UINT nActiveID, bool bTransparent, COLORREF clrMask,
                                    int xMask, int yMask)
{
    // The thumb is released first, so a failure leaves no thumb and id 0 simply removes it.
    ReleaseThumb();
    if (nThumbID == 0)
        return true;
    QPixmap thumb = LoadSkinned(nThumbID, bTransparent, clrMask, xMask, yMask);
    if (thumb.isNull())
        return false;
    QPixmap active;
    if (nActiveID != 0) {
        active = LoadSkinned(nActiveID, bTransparent, clrMask, xMask, yMask);
        if (active.isNull() || active.size() != thumb.size())
            return false;
    }
    // Without a channel, the track is the widget's current size, recorded here so that the size
    // check and the geometry use it.
    if (!m_bChannel) {
        m_rcClient = rect();
        m_nWidth = width();
        m_nHeight = height();
    }
    // Example: a 12 × 30 thumb on a 10 px wide vertical channel fails here, after the release
    // above has already removed the old thumb.
    if (thumb.width() > m_nWidth || thumb.height() > m_nHeight)
        return false;
    m_bmThumb = thumb;
    m_bmThumbActive = active;
    m_bThumbActive = !active.isNull();
    m_nThumbWidth = thumb.width();
    m_nThumbHeight = thumb.height();
    m_bTransparentThumb = bTransparent;
    m_bThumb = true;
    return true;
}

void CBitmapSlider::SetMargins(int nLeft, int nTop, int nRight, int nBottom)
{
    m_nMarginLeft = nLeft;
    m_nMarginTop = nTop;
    m_nMarginRight = nRight;
    m_nMarginBottom = nBottom;
}

void CBitmapSlider::SetRange(int nMin, int nMax, bool bRedraw)
{
    // Only the second call passes bRedraw, so at most one repaint is requested, and it is
    // requested before m_nPos is reset.
    SetRangeMin(nMin, false);
    SetRangeMax(nMax, bRedraw);
    m_nPos = m_nMin;
}

void CBitmapSlider::SetRangeMin(int nMin, bool bRedraw)
{
    m_nMin = nMin;
    if (bRedraw)
        update();
}

void CBitmapSlider::SetRangeMax(int nMax, bool bRedraw)
{
    m_nMax = nMax;
    if (bRedraw)
        update();
}

void CBitmapSlider::SetPos(int nPos)
{
    const int old = m_nPos;
    m_nPos = nPos;
    // Max is checked before min, so on an inverted range the minimum wins: with range 10..5,
    // SetPos(7) gives 5 and then 10.
    if (m_nPos > m_nMax)
        m_nPos = m_nMax;
    if (m_nPos < m_nMin)
        m_nPos = m_nMin;
    // The same position again (the idle poll re-sends values) repaints nothing.
    if (m_nPos != old)
        update();
}

void CBitmapSlider::SetPosReversed(int nPos)
{
    m_nPos = m_nMax - nPos;
    update();
}

int CBitmapSlider::SetPageSize(int nPage)
{
    const int old = m_nPage;
    m_nPage = nPage;
    return old;
}

void CBitmapSlider::EnableSlider(bool bEnable)
{
    m_bEnable = bEnable;
    // mouseReleaseEvent ignores a disabled slider, so a drag cut off here must drop its pressed
    // state and stop the repeat timer now.
    if (!m_bEnable && m_bDragging) {
        m_bDragging = false;
        KillTimer(IDT_SLIDER_REPEAT);
    }
    update();
}

// The inverse of GetFrequency's 20 * step^pos: log(f/20)/log(step) equals 80*log10(f/20),
// truncated. 1000 Hz gives 135.9, so the position is 135.
void CBitmapSlider::SetFrequency(int nHz)
{
    // log of zero or a negative frequency has no position: the low end then.
    const int pos = nHz > 0 ? int(std::trunc(std::log(nHz / 20.0) / std::log(m_dFreqStep))) : m_nMin;
    m_bFrequencySet = true;
    SetPos(pos);
}

int CBitmapSlider::GetFrequency() const
{
    struct Snap
    {
        int nMode, nPos, nHz;
    };
    // Some mode and position pairs return a fixed frequency instead of the formula. For example,
    // mode 1 at position 135 gives 1000, where the formula truncates 20 * 10^(135/80) to 973, so
    // SetFrequency(1000) reads back as 1000 in that mode.
    static constexpr Snap kSnaps[] = {{1, 135, 1000}, {2, 191, 5000}, {3, 159, 2000}, {4, 159, 2000}, {5, 55, 100}};
    for (const Snap& s : kSnaps)
        if (m_nFreqMode == s.nMode && m_nPos == s.nPos)
            return s.nHz;
    // The formula gives 19432 at position 239, so from there on the top of the scale, 20000, is
    // returned.
    if (m_nPos >= 239)
        return 20000;
    // Position 0 gives 20 Hz, each further position multiplies by m_dFreqStep, and the result is
    // truncated.
    return int(std::trunc(20.0 * std::pow(m_dFreqStep, m_nPos)));
}

// ---- painting ---------------------------------------------------------------

void CBitmapSlider::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.setBackground(palette().window());
    // Drawing goes to the channel's rectangle when one is loaded, and otherwise to the whole
    // widget; CMemDC receives the painter, that area and the transparency flag.
    const QRect area = m_bChannel ? m_rcClient : rect();
    CMemDC mem(&dc, &area, m_bTransparentChannel);
    QPainter* p = mem.Painter();

    // P is the thumb centre along the track; it serves both as the active part's cut and as the
    // thumb's anchor.
    const int P = PositionToPixel(m_nPos);
    if (m_bChannel) {
        if (m_bChannelActive && m_bEnable) {
            // The active part covers the side between the minimum end and the thumb centre.
            if (m_bVertical) {
                // Example: vertical, with P = 100 on a 200 px channel, rows 0..99 come from the
                // active bitmap and rows 100..199 from the normal one. The clamp keeps both source
                // rectangles inside the bitmaps.
                const int cut = std::clamp(P, 0, m_nHeight);
                p->drawPixmap(QRect(0, cut, m_nWidth, m_nHeight - cut), m_bmChannel,
                              QRect(0, cut, m_nWidth, m_nHeight - cut));
                p->drawPixmap(QRect(0, 0, m_nWidth, cut), m_bmChannelActive, QRect(0, 0, m_nWidth, cut));
            } else {
                const int cut = std::clamp(P, 0, m_nWidth);
                p->drawPixmap(QRect(cut, 0, m_nWidth - cut, m_nHeight), m_bmChannel,
                              QRect(cut, 0, m_nWidth - cut, m_nHeight));
                p->drawPixmap(QRect(0, 0, cut, m_nHeight), m_bmChannelActive, QRect(0, 0, cut, m_nHeight));
            }
        } else {
            // A disabled slider, or one with no active bitmap, shows the plain channel in one
            // piece.
            p->drawPixmap(0, 0, m_bmChannel);
        }
    }
    if (m_bThumb && m_bEnable) {
        // The pressed look appears only while dragging, which a track press ends at once in
        // StepTowardPoint.
        const QPixmap& thumb = (m_bThumbActive && m_bDragging) ? m_bmThumbActive : m_bmThumb;
        // The thumb is centred on P along the track and placed at the near margin across it: the
        // left margin when vertical, the top margin when horizontal.
        const QPoint at = m_bVertical ? QPoint(m_nMarginLeft, P - m_nThumbHeight / 2)
                                      : QPoint(P - m_nThumbWidth / 2, m_nMarginTop);
        p->drawPixmap(at, thumb);
    }
}

// ---- input ------------------------------------------------------------------

void CBitmapSlider::PostNotify(UINT message)
{
    // wParam carries the control id and lParam the position at the time of posting.
    PostToParent(message, WPARAM(GetDlgCtrlID()), LPARAM(m_nPos));
}

// A press off the thumb moves one position toward the point, not to it. Example: position 50 at
// pixel 100 (range 0..100, travel 10..190) and a press at 150 give PixelToPosition(150) = 77 > 50,
// so the position becomes 51. Dragging ends, so later moves do nothing until the next press, and
// m_bMoved leaves the step for a tick or the release to announce.
void CBitmapSlider::StepTowardPoint(int nCoord)
{
    const int c = ClampToTravel(nCoord - m_nClickOffset);
    if (c == PositionToPixel(m_nPos))
        return; // a press on the thumb: nothing moves, the drag goes on
    if (m_nPos > PixelToPosition(c))
        SetPos(m_nPos - 1);
    else
        SetPos(m_nPos + 1);
    m_bDragging = false;
    m_bMoved = true;
}

void CBitmapSlider::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_bEnable) {
        e->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_bDragging = true;
    const int coord = AlongTrack(e->position());
    const int d = coord - PositionToPixel(m_nPos);
    // A press within half a thumb of the centre keeps its distance from it, so the thumb does not
    // jump under the pointer. With centre 100, half thumb 5 and a press at 103, the offset is 3,
    // StepTowardPoint sees 100, and the drag goes on. Further out, the offset is 0.
    m_nClickOffset = std::abs(d) > HalfThumb() ? 0 : d;
    StepTowardPoint(coord);
    // The repeat timer drives the WM_SLIDER_MOVING ticks in OnTimer until the release.
    SetTimer(IDT_SLIDER_REPEAT, SLIDER_REPEAT_MS);
    update();
    e->accept();
}

void CBitmapSlider::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_bDragging || !m_bEnable)
        return;
    // The pointer less the grab offset, kept on the travel, is the wanted thumb centre.
    const int c = ClampToTravel(AlongTrack(e->position()) - m_nClickOffset);
    // The minimum end is reported like any other move, so a drag to the end is
    // never lost.
    if (c == NearMargin() + HalfThumb() && m_nPos != m_nMin) {
        SetPos(m_nMin);
        m_bMoved = true;
    }
    // Only a change of pixel moves the position, so small moves within one pixel keep the position
    // already set.
    if (PositionToPixel(m_nPos) != c) {
        SetPos(PixelToPosition(c));
        m_bMoved = true;
    }
    e->accept();
}

void CBitmapSlider::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_bEnable) {
        e->ignore();
        return;
    }
    update();
    // The end of a drag is always announced; so is a track step that no tick
    // announced yet, so the parent never misses the position the slider shows.
    if (m_bDragging || m_bMoved)
        PostNotify(WM_SLIDER_MOVED);
    m_bDragging = false;
    m_bMoved = false;
    // Stopping the timer ends the MOVING ticks; any change since the last tick is covered by the
    // MOVED just posted.
    KillTimer(IDT_SLIDER_REPEAT);
    e->accept();
}

void CBitmapSlider::OnTimer(unsigned id)
{
    if (id != IDT_SLIDER_REPEAT)
        return;
    // A tick posts only if something moved since the last one, and it clears the flag, so a track
    // step already announced by a tick is not posted again at release.
    if (m_bMoved) {
        PostNotify(WM_SLIDER_MOVING);
        m_bMoved = false;
    }
}

void CBitmapSlider::keyPressEvent(QKeyEvent* e)
{
    // The slider wants every key but Tab: Enter, Escape and the rest stop
    // here instead of reaching the dialog (a disabled slider drops them).
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        // Handing Tab to QWidget keeps focus navigation between controls working.
        QWidget::keyPressEvent(e);
        return;
    }
    if (!m_bEnable) {
        e->accept();
        return;
    }
    switch (e->key()) {
    case Qt::Key_PageUp:
        // Page Up lowers the position by the page size and Page Down raises it; SetPos clamps the
        // result.
        SetPos(m_nPos - m_nPage);
        break;
    case Qt::Key_PageDown:
        SetPos(m_nPos + m_nPage);
        break;
    case Qt::Key_End:
        SetPos(m_nMax);
        break;
    case Qt::Key_Home:
        SetPos(m_nMin);
        break;
    case Qt::Key_Up:
        // On a vertical slider, whose minimum is at the top, Up lowers the position so the thumb
        // moves up; on a horizontal one, Up raises it.
        SetPos(m_bVertical ? m_nPos - 1 : m_nPos + 1);
        break;
    case Qt::Key_Down:
        SetPos(m_bVertical ? m_nPos + 1 : m_nPos - 1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        break;
    default:
        e->accept();
        return;
    }
    // Each key handled above posts WM_SLIDER_MOVED, even when the clamp left the position where it
    // was.
    PostNotify(WM_SLIDER_MOVED);
    e->accept();
}

void CBitmapSlider::wheelEvent(QWheelEvent* e)
{
    const QPoint a = e->angleDelta();
    const int delta = a.y() != 0 ? a.y() : a.x();
    // Wheel deltas add up to one notch of 120 either way. A trackpad's 40 + 40 + 40 makes one
    // step, and any excess beyond 120 is lost to the clamp.
    m_nWheelDelta = qint16(std::clamp(m_nWheelDelta + delta, -120, 120));
    if (m_bVertical) {
        // On a vertical slider, a wheel turned toward the user (negative) raises the position,
        // moving the thumb down; the notification goes out on every message, stepped or not.
        if (m_nWheelDelta == -120) {
            SetPos(m_nPos + 1);
            m_nWheelDelta = 0;
        } else if (m_nWheelDelta == 120) {
            SetPos(m_nPos - 1);
            m_nWheelDelta = 0;
        }
        PostNotify(WM_SLIDER_MOVED);
    } else {
        bool stepped = false;
        // On a horizontal slider, negative lowers the position, and only a full step posts.
        if (m_nWheelDelta == -120) {
            SetPos(m_nPos - 1);
            stepped = true;
        } else if (m_nWheelDelta == 120) {
            SetPos(m_nPos + 1);
            stepped = true;
        }
        if (stepped) {
            m_nWheelDelta = 0;
            PostNotify(WM_SLIDER_MOVED);
        }
    }
    e->accept();
}

void CBitmapSlider::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    m_bFocus = true;
    update();
}

void CBitmapSlider::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    m_bFocus = false;
    update();
}
