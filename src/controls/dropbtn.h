#pragma once
// A drop-down button drawn with brushes and an arrow instead of bitmaps. It
// opens the same popup list as CComboxBtn and POSTS the same
// WM_DROPLIST_SELECT (notify id, entry index) to its parent. The list is
// filled through GetPopup()->GetList().
#include <QAbstractButton>
#include <QFont>
#include <QRect>

#include "platform/wndbase.h"

class CDropListPopup;

class CDropBtn : public QAbstractButton, public CWndBase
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
    CDropListPopup* GetPopup() const { return m_pPopup; }
    void ShowList();
    bool IsHover() const { return m_bHover; }
    COLORREF GetFaceColor() const { return m_clrFace; }
    COLORREF GetHoverFaceColor() const { return m_clrHoverFace; }
    COLORREF GetCaptionColor() const { return m_clrCaption; }
    const QFont& GetCaptionFont() const { return m_fontCaption; }
    QRect GetPopupRect() const { return m_rcPopup; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void OnDropListSelect(int nIndex);

    int m_nListWidth = 0;
    int m_nMaxListHeight = 100;
    UINT m_nNotifyID = 0;
    bool m_bOwnFont = false;
    bool m_bSetCaption = true;
    bool m_bHover = false;
    QWidget* m_pParent = nullptr; // given to Setup; kept, not used
    QRect m_rcClient;
    QRect m_rcPopup;
    QFont m_fontCaption;
    COLORREF m_clrFace = 0xCDD9FF;
    COLORREF m_clrHoverFace = 0xFFE5E9;
    COLORREF m_clrCaption = 0x00FF00;
    COLORREF m_clrSpare = 0;
    bool m_bReady = false;
    CDropListPopup* m_pPopup = nullptr;
};
