#pragma once
// A drop-down button drawn with brushes and an arrow instead of bitmaps. It
// opens the same popup list as CComboxBtn and POSTS the same
// WM_DROPLIST_SELECT (notify id, entry index) to its parent. The list is
// filled through GetPopup()->GetList().
#include <QFont>

#include "controls/droplistbutton.h"

class CDropBtn : public CDropListButton
{
    Q_OBJECT
public:
    static constexpr COLORREF CLR_DEFAULT = 0xFFFFFFFF;

    explicit CDropBtn(QWidget* parent = nullptr, int nCtrlId = 0);
    ~CDropBtn() override;

    // For a button that already exists. CLR_DEFAULT picks the default colour
    // (faces 0xCDD9FF / 0xFFE5E9, caption green, spare 0); without a font the
    // button makes its own (Arial, 15 px cell).
    bool Setup(QWidget* pParent, UINT nID, COLORREF clrFace = CLR_DEFAULT, COLORREF clrHoverFace = CLR_DEFAULT,
               COLORREF clrCaption = CLR_DEFAULT, COLORREF clrSpare = CLR_DEFAULT, const QFont* pFont = nullptr);

    void SetSetCaption(bool b) { m_bSetCaption = b; }
    COLORREF GetFaceColor() const { return m_clrFace; }
    COLORREF GetHoverFaceColor() const { return m_clrHoverFace; }
    COLORREF GetCaptionColor() const { return m_clrCaption; }
    const QFont& GetCaptionFont() const { return m_fontCaption; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void ShowChoice(const QString& strText) override;

private:
    bool m_bOwnFont = false;
    bool m_bSetCaption = true;
    QWidget* m_pParent = nullptr; // given to Setup; kept, not used
    QFont m_fontCaption;
    COLORREF m_clrFace = 0xCDD9FF;
    COLORREF m_clrHoverFace = 0xFFE5E9;
    COLORREF m_clrCaption = 0x00FF00;
    COLORREF m_clrSpare = 0;
    bool m_bReady = false;
};
