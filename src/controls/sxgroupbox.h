#pragma once
// A hand-painted group box: a rectangular frame whose top line is broken by the
// caption, in the program's own line and caption colours and caption font.
#include <QFont>
#include <QWidget>

#include "platform/messages.h"
#include "platform/wndbase.h"

class CSxGroupBox : public QWidget, public CWndBase
{
    Q_OBJECT
public:
    static constexpr int ALIGN_LEFT = 0x100;
    static constexpr int ALIGN_RIGHT = 0x200;
    static constexpr int ALIGN_CENTER = 0x300;

    explicit CSxGroupBox(QWidget* parent = nullptr);
    CSxGroupBox(const QString& caption, QWidget* parent = nullptr);

    // 0 returns both lines to the system colours (so black cannot be chosen).
    void SetLineColor(COLORREF clr, bool bRedraw);
    void GetLineColor(COLORREF& clrShadow, COLORREF& clrHighlight) const;
    void SetTextColor(COLORREF clr, bool bRedraw);
    COLORREF GetTextColor() const { return m_clrText; }
    void SetText(const QString& strText, bool bRedraw);
    QString GetText() const { return m_strCaption; }
    QFont CaptionFont() const { return m_font; }
    // ALIGN_LEFT, ALIGN_RIGHT or ALIGN_CENTER; anything else means left.
    void SetAlignment(int nAlignment);
    void SetMargins(int nMarginX, int nMarginY);
    // Pen width of the frame lines (0 draws 1-pixel lines).
    void SetLineWidth(int nWidth) { m_nLineWidth = nWidth; }

    // The caption's span on the top line, from the last paint (for tests).
    int CaptionLeft() const { return m_nCaptionLeft; }
    int CaptionRight() const { return m_nCaptionRight; }
    int TopLineY() const { return m_nTopLineY; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    COLORREF m_clrShadow;
    COLORREF m_clrHighlight;
    COLORREF m_clrShadowDefault;
    COLORREF m_clrHighlightDefault;
    bool m_bNoCaption = false;
    int m_nLineWidth = 0;
    COLORREF m_clrText = 0x000000;
    QFont m_font;
    QString m_strCaption;
    int m_nAlignment = ALIGN_LEFT;
    int m_nMarginX = 8;
    int m_nMarginY = 0;
    int m_nCaptionLeft = 0;
    int m_nCaptionRight = 0;
    int m_nTopLineY = 0;
};
