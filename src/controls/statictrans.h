#pragma once
// The text label of every skinned dialog. Draws its text in its own colour
// straight onto whatever the parent painted behind it (transparent, the
// default), or on an opaque background colour when one is set. A colour change
// has the parent repaint the label's rectangle less a 2-pixel border, so the
// label repaints on top of fresh background.
#include <QLabel>

#include "platform/messages.h"
#include "platform/wndbase.h"

class CStaticTrans : public QLabel, public CWndBase
{
    Q_OBJECT
public:
    static constexpr COLORREF CLR_TRANSPARENT = COLORREF(-1);

    explicit CStaticTrans(QWidget* parent = nullptr);
    CStaticTrans(const QString& text, QWidget* parent = nullptr);

    // An unchanged colour repaints nothing (the idle poll re-sends values).
    void SetTextColor(COLORREF clr)
    {
        if (clr == m_clrText)
            return;
        m_clrText = clr;
        RedrawViaParent();
    }
    // CLR_TRANSPARENT (-1) = draw no background.
    void SetBkColor(COLORREF clr)
    {
        m_clrBk = clr;
        RedrawViaParent();
    }
    COLORREF GetTextColor() const { return m_clrText; }
    COLORREF GetBkColor() const { return m_clrBk; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void RedrawViaParent();

    COLORREF m_clrText = 0xFFFFFF;
    COLORREF m_clrBk = CLR_TRANSPARENT;
};
