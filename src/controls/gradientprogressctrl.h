#pragma once
// Progress bar whose done part is a colour gradient from a start to an end
// colour over the whole length of the bar, so the colour reached shows how
// far the work has gone. Keeps its own range, position and step; horizontal
// bars fill from the left, vertical ones from the top.
#include <QColor>
#include <QProgressBar>
#include <vector>

#include "platform/wndbase.h"

class CGradientProgressCtrl : public QProgressBar, public CWndBase
{
    Q_OBJECT
public:
    explicit CGradientProgressCtrl(QWidget* parent = nullptr, int nCtrlId = 0);
    ~CGradientProgressCtrl() override;

    void SetRange(int nLower, int nUpper);
    void SetRange32(int nLower, int nUpper);
    void SetPos(int n);
    void SetStep(int n);
    void StepIt();
    int GetUpper() const { return m_nUpper; }
    int GetLower() const { return m_nLower; }
    int GetPos() const { return m_nPos; }

    // One band of the gradient: [nFrom, nTo) along the bar in its colour.
    struct Band {
        int nFrom;
        int nTo;
        QColor clr;
    };
    // The bands of a gradient over nLength pixels: one per step of the largest
    // colour difference (one band when the colours are equal).
    static std::vector<Band> GradientBands(COLORREF clrStart, COLORREF clrEnd, int nLength);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void DrawGradient(class QPainter& p, const QRect& r, int nExtent, bool bVertical);
    void SyncNative();

    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nStep = 10;
    int m_nPos = 0;
    COLORREF m_clrStart = 0x0000FF; // red
    COLORREF m_clrEnd = 0xFF0000;   // blue
    COLORREF m_clrText = 0xFFFFFF;
    bool m_bShowPercent = false;
};
