#pragma once
// The bitmap-skinned push button. Its whole look is one of six skin bitmaps: a
// normal, a hover and a pressed look for each of two check states; the window
// takes the size of the chosen bitmap and the caption (the window text) is
// drawn centred over it. The check state is a purely visual selection that the
// owning dialog sets; the button never changes it. A disabled button shows
// its bitmap greyed and faded and a dimmed caption (the skin keeps no disabled
// look of its own), and neither the hover nor the pressed look.
//
// Click notification: the button SENDS its parent WM_COMMAND with
// MAKEWPARAM(control id, BN_CLICKED) and lParam 0 (synchronously, like the
// standard button notification), after Qt's own clicked() signal. Dialogs
// handle clicks in their WindowProc; clicked() is there for Qt-side uses only,
// so a dialog should not handle both.
#include <QAbstractButton>
#include <QCursor>
#include <QFont>

#include "platform/messages.h"
#include "platform/wndbase.h"


class CXPButton : public QAbstractButton, public CWndBase
{
    Q_OBJECT
public:
    explicit CXPButton(QWidget* parent = nullptr);
    CXPButton(const QString& caption, QWidget* parent = nullptr);
    ~CXPButton() override;

    // Stores the six ids and takes the size of the bitmap now chosen; no repaint.
    void SetBitmaps(UINT nNormal0, UINT nHover0, UINT nPressed0, UINT nNormal1, UINT nHover1, UINT nPressed1);
    // Stores the check state and repaints at once (synchronously), even when unchanged.
    void SetCheck(int nCheck);
    int GetCheck() const { return m_nCheck; }
    // Caption colour; shows from the next repaint.
    void SetTextColor(COLORREF clr) { m_clrText = clr; }
    COLORREF GetTextColor() const { return m_clrText; }
    // The 12-px caption font instead of the 14-px one; no repaint.
    void SetSmallFont(bool bSmall) { m_bSmallFont = bSmall; }
    bool GetSmallFont() const { return m_bSmallFont; }
    void SetHandCursor(bool bHand);

    // The bitmap id the button shows in its current state (0 when unset).
    UINT CurrentBitmapId() const;
    bool IsHover() const { return m_bHover; }
    bool IsPressed() const { return m_bPressed; }

    QSize sizeHint() const override;

    // The caption as drawn in a given width: cut at a word boundary and ended
    // with "..." when it does not fit.
    static QString ElideAtWord(const QString& text, const QFontMetrics& fm, int nWidth);
    // The caption as the button draws it now, and in which font: a caption
    // a little wider than the face is set up to kMaxCaptionShrinkPx pixels
    // smaller so it shows whole; only one wider still is cut.
    QString ShownCaption() const;
    QFont CaptionFont() const;
    static constexpr int kCaptionMargin = 1;      // inside the face's rim, each side
    static constexpr int kMaxCaptionShrinkPx = 2;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void DrawButton(QPainter& p);
    void FitCaption(QFont& font, QString& shown) const;
    void TakeBitmapSize();
    void UpdateCursor();
    void OnClicked();

    COLORREF m_clrText = 0x0000FF;
    UINT m_nNormalID0 = 0;
    UINT m_nHoverID0 = 0;
    UINT m_nPressedID0 = 0;
    UINT m_nNormalID1 = 0;
    UINT m_nHoverID1 = 0;
    UINT m_nPressedID1 = 0;
    bool m_bSmallFont = false;
    int m_nCheck = 1;
    QFont m_fontNormal;
    QFont m_fontSmall;
    QCursor m_hHandCursor;
    bool m_bHasHandCursor = false;
    bool m_bHandCursor = true;
    bool m_bHover = false;
    bool m_bPressed = false;
};
