#pragma once
// Column header of CListCtrlCl: each item is a vertical colour ramp with its
// heading in its own font and colour; the header can be made taller.
#include <QHeaderView>
#include <QStringList>

#include "platform/messages.h"

class CHeaderCtrlCl : public QHeaderView
{
    Q_OBJECT
public:
    explicit CHeaderCtrlCl(QWidget* parent = nullptr);
    ~CHeaderCtrlCl() override;

    QSize sizeHint() const override;

    // Colour of the ramp's top row of pixels; nStep is taken off each channel per row.
    QColor RampColor(int nRow) const;

    QStringList m_arrHeadings;     // heading of each column, in insertion order
    QString m_strAlign;            // per column: '0' left, '1' centre, '2' right
    int m_nR = 171, m_nG = 199, m_nB = 235;
    int m_nGradStep = 8;
    float m_fHeightFactor = 1.0f;
    int m_nFontHeight = 15;
    int m_nFontWidth = 0;
    COLORREF m_clrText = 0x000000;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void PaintRamp(class QPainter& p, const QRect& r) const;
    QFont HeadingFont() const;
};
