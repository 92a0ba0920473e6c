#pragma once
// What the program's edit fields share: a control id, a text and a
// background colour of their own (the background 0xFFFFFFFF: transparent),
// and a redraw that also asks the parent for the field's inner area, since a
// transparent field shows the parent through it.
#include <QLineEdit>

#include "platform/wndbase.h"

class CSkinnedEdit : public QLineEdit, public CWndBase
{
    Q_OBJECT
public:
    static constexpr COLORREF CLR_TRANSPARENT = 0xFFFFFFFF;

    ~CSkinnedEdit() override;

    void SetTextColor(COLORREF clr);
    void SetBkColor(COLORREF clr);

protected:
    CSkinnedEdit(QWidget* parent, int nCtrlId, COLORREF clrText, COLORREF clrBk);

    void RedrawViaParent();

private:
    void ApplyColors();

    COLORREF m_clrText;
    COLORREF m_clrBk;
};
