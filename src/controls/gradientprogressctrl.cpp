/*
 * Paints a progress bar as a colour gradient from m_clrStart to m_clrEnd, up to the position's
 * share of the range, with the rest in the palette's Button colour and an optional centred
 * percentage. Position, range and step live in the class's own fields. Every setter ends in
 * SyncNative, which mirrors them into QProgressBar with the bounds ordered and the value clamped,
 * then schedules a repaint. GradientBands splits the length into one band per colour step, and
 * DrawGradient fills bands up to and including the one that holds the extent.
 */
#include "controls/gradientprogressctrl.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "platform/dialogunits.h"

CGradientProgressCtrl::CGradientProgressCtrl(QWidget* parent, int nCtrlId)
    : QProgressBar(parent)
    , CWndBase(this)
{
    SetDlgCtrlID(nCtrlId);
    setTextVisible(false);
    SyncNative();
}

CGradientProgressCtrl::~CGradientProgressCtrl() = default;

// The native bar is kept alongside for accessibility, never read back.
void CGradientProgressCtrl::SyncNative()
{
    // Example: SetRange(100, 0) gives the native bar 0..100, while the fields keep 100 and 0.
    QProgressBar::setRange(std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
    QProgressBar::setValue(std::clamp(m_nPos, minimum(), maximum()));
    update();
}

void CGradientProgressCtrl::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
    // A new range restarts at the lower bound, which paints an empty bar.
    m_nPos = nLower;
    SyncNative();
}

void CGradientProgressCtrl::SetRange32(int nLower, int nUpper) { SetRange(nLower, nUpper); }

void CGradientProgressCtrl::SetPos(int n)
{
    m_nPos = n;
    SyncNative();
}

void CGradientProgressCtrl::SetStep(int n) { m_nStep = n; }

void CGradientProgressCtrl::StepIt()
{
    // Not clamped here; paintEvent's range check decides what is drawn.
    m_nPos += m_nStep;
    SyncNative();
}

void CGradientProgressCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const QColor face = palette().color(QPalette::Button);
    // A position at the lower bound is empty; exactly at the upper bound fills the whole length.
    if (m_nPos <= m_nLower || m_nPos > m_nUpper) {
        p.fillRect(r, face);
        return;
    }
    const bool bVertical = orientation() == Qt::Vertical;
    const int nLength = bVertical ? r.height() : r.width();
    // m_nUpper > m_nLower here: the position lies strictly above the lower bound.
    const int nExtent = int(double(m_nPos - m_nLower) / double(m_nUpper - m_nLower) * nLength);
    DrawGradient(p, r, nExtent, bVertical);

    if (m_bShowPercent) {
        const float fPercent = float(m_nPos - m_nLower) * 100.0f / float(m_nUpper - m_nLower);
        p.setPen(ColorFromRef(m_clrText));
        // Example: 25 % prints as " 25 %", right-aligned in three places with no decimals.
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QString::asprintf("%3.0f %%", double(fPercent)));
    }
}

std::vector<CGradientProgressCtrl::Band> CGradientProgressCtrl::GradientBands(COLORREF clrStart, COLORREF clrEnd,
                                                                             int nLength)
{
    const QColor start = ColorFromRef(clrStart), end = ColorFromRef(clrEnd);
    const int dR = end.red() - start.red();
    const int dG = end.green() - start.green();
    const int dB = end.blue() - start.blue();
    // Equal start and end colours give no steps: one band of the start colour.
    const int n = std::max({std::abs(dR), std::abs(dG), std::abs(dB), 1});
    const float fBand = float(nLength) / float(n);
    const float sR = float(dR) / float(n), sG = float(dG) / float(n), sB = float(dB) / float(n);
    std::vector<Band> bands;
    bands.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        // Each band ends where the next begins, since both edges come from the same truncated
        // product, so bands tile without gaps. The last band is one step short of the end colour.
        bands.push_back({int(float(i) * fBand), int(float(i + 1) * fBand),
                         QColor(int(float(start.red()) + float(i) * sR), int(float(start.green()) + float(i) * sG),
                                int(float(start.blue()) + float(i) * sB))});
    }
    return bands;
}

void CGradientProgressCtrl::DrawGradient(QPainter& p, const QRect& r, int nExtent, bool bVertical)
{
    const int nLength = bVertical ? r.height() : r.width();
    const QColor face = palette().color(QPalette::Button);
    for (const Band& b : GradientBands(m_clrStart, m_clrEnd, nLength)) {
        // Bands span the bar's full width (one past the last pixel, clipped).
        const QRect band = bVertical ? QRect(QPoint(0, b.nFrom), QPoint(r.width(), b.nTo - 1))
                                     : QRect(QPoint(b.nFrom, 0), QPoint(b.nTo - 1, r.height()));
        p.fillRect(band, b.clr);
        // The band holding the extent is drawn whole; the rest is background.
        if (nExtent < b.nTo) {
            const QRect rest = bVertical ? QRect(QPoint(0, b.nTo), QPoint(r.width(), r.height() - 1))
                                         : QRect(QPoint(b.nTo, 0), QPoint(r.width() - 1, r.height()));
            p.fillRect(rest, face);
            // Later bands are never drawn; the background already covers them.
            break;
        }
    }
}
