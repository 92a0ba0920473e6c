#pragma once
// The bitmap-skinned slider behind every continuous parameter: a track (the
// channel) with an optional active part drawn between the minimum end and the
// thumb, and a thumb with an optional pressed look. Vertical (the band gain
// faders; minimum at the top) or horizontal (minimum at the left).
//
// It tells its parent about every change with two POSTED messages, wParam =
// control id, lParam = position:
//   WM_SLIDER_MOVING  on a 50 ms tick (timer 5) while the left button is held
//                     and the position changed since the last tick;
//   WM_SLIDER_MOVED   when the button is released after a press on the thumb or
//                     after a track press whose step no tick announced yet, and
//                     after every key step (Page Up/Down, Home, End, arrows) and
//                     wheel step (a vertical slider posts on every wheel message).
// SetPos never notifies.
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "platform/messages.h"
#include "platform/wndbase.h"

class CBitmapSlider : public QWidget, public CWndBase
{
    Q_OBJECT
public:
    static constexpr unsigned IDT_SLIDER_REPEAT = 5;
    static constexpr int SLIDER_REPEAT_MS = 50;

    explicit CBitmapSlider(QWidget* parent = nullptr);
    ~CBitmapSlider() override;

    void SetVertical(bool bVertical) { m_bVertical = bVertical; }
    bool IsVertical() const { return m_bVertical; }

    // Skin bitmap ids. The channel sets the control's size. An id of 0 removes
    // the channel (thumb); an id that does not resolve, an active part of
    // another size, or a thumb larger than the track gives false and leaves no
    // channel (thumb). bTransparent keys out clrMask, or the colour of pixel
    // (xMask, yMask) when clrMask is 0xFF000000.
    bool SetChannelBitmaps(UINT nChannelID, UINT nActiveID, bool bTransparent = false,
                           COLORREF clrMask = 0xFF000000, int xMask = 0, int yMask = 0);
    bool SetThumbBitmaps(UINT nThumbID, UINT nActiveID, bool bTransparent = false,
                         COLORREF clrMask = 0xFF000000, int xMask = 0, int yMask = 0);
    void SetMargins(int nLeft, int nTop, int nRight, int nBottom);

    // Sets the range and puts the position at nMin (unclamped, no repaint).
    void SetRange(int nMin, int nMax, bool bRedraw = false);
    void SetRangeMin(int nMin, bool bRedraw = false);
    void SetRangeMax(int nMax, bool bRedraw = false);
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    // Clamped into the range (max first, then min); repaints; notifies nobody.
    void SetPos(int nPos);
    int GetPos() const { return m_nPos; }
    int GetPosReversed() const { return m_nMax - m_nPos; }
    void SetPosReversed(int nPos);
    // Returns the previous page size.
    int SetPageSize(int nPage);
    // Disabling ends a drag in progress; a disabled slider takes no mouse or
    // key input and draws no thumb.
    void EnableSlider(bool bEnable);
    bool IsSliderEnabled() const { return m_bEnable; }

    // Logarithmic frequency mapping: position = 80 * log10(f / 20).
    void SetFrequency(int nHz);
    int GetFrequency() const;
    void SetFrequencyMode(int nMode) { m_nFreqMode = nMode; }

    // Thumb-centre coordinate along the track for a position, and back.
    int PositionToPixel(int nPos) const;
    int PixelToPosition(int nPixel) const;

    bool IsDragging() const { return m_bDragging; }
    QSize sizeHint() const override;
    void OnTimer(unsigned id) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int Span() const;       // S: the thumb centre's travel in pixels
    int NearMargin() const; // M
    int HalfThumb() const;  // T
    int Length() const;
    int FarMargin() const;
    int ClampToTravel(int c) const;
    int AlongTrack(const QPointF& pt) const;
    void StepTowardPoint(int nCoord);
    void PostNotify(UINT message);
    static QPixmap LoadSkinned(UINT nId, bool bTransparent, COLORREF clrMask, int xMask, int yMask);
    void ReleaseChannel();
    void ReleaseThumb();

    int m_nFreqMode = 0;
    int m_nMax = 100;
    int m_nMin = 0;
    int m_nPos = 0;
    int m_nPage = 20;
    QRect m_rcClient;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nThumbWidth = 0;
    int m_nThumbHeight = 0;
    int m_nMarginLeft = 0;
    int m_nMarginRight = 0;
    int m_nMarginTop = 0;
    int m_nMarginBottom = 0;
    int m_nClickOffset = 0;
    bool m_bMoved = false;
    bool m_bVertical = true;
    bool m_bChannelActive = false;
    bool m_bThumbActive = false;
    bool m_bTransparentChannel = false;
    bool m_bTransparentThumb = false;
    bool m_bThumb = false;
    bool m_bChannel = false;
    bool m_bDragging = false;
    bool m_bFocus = false;
    bool m_bEnable = true;
    QPixmap m_bmChannel;
    QPixmap m_bmChannelActive;
    QPixmap m_bmThumb;
    QPixmap m_bmThumbActive;
    bool m_bFrequencySet = false;
    double m_dFreqStep;
    qint16 m_nWheelDelta = 0;
};
