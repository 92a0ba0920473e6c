#include "model/moduleeq.h"

#include <cmath>

#include "model/filter.h"

CModuleEq::CModuleEq() = default;

void CModuleEq::Build(int nKind, int nChannel, int nCount, bool bXover)
{
    m_eq.Build(nKind, nChannel, nCount, bXover);
}

int CModuleEq::GetFilterCount() const
{
    return m_eq.GetSize();
}

CFilter* CModuleEq::GetFilter(int i)
{
    return m_eq.GetAt(i);
}

const CFilter* CModuleEq::GetFilter(int i) const
{
    return m_eq.GetAt(i);
}

CFilter* CModuleEq::GetHighPassFilter()
{
    return m_eq.GetHighPassFilter();
}

CFilter* CModuleEq::GetLowPassFilter()
{
    return m_eq.GetLowPassFilter();
}

// −1 for a set without crossover sides: no band index a page reports matches.
int CModuleEq::GetHighPassIndex() const
{
    return m_eq.GetHighPassFilter() ? GetFilterCount() - 2 : -1;
}

int CModuleEq::GetLowPassIndex() const
{
    return m_eq.GetLowPassFilter() ? GetFilterCount() - 1 : -1;
}

void CModuleEq::SetCurveRect(const CRect& rcPlot)
{
    if (rcPlot.Width() < 3 || rcPlot.Height() < 1)
        return;
    m_nCurveHeight = rcPlot.Height();
    m_nCurveWidth = rcPlot.Width();
    for (int i = 0; i < kFreqCount; ++i) {
        m_ptCurve[i].x = static_cast<float>(FreqToX(gFreqTable[i], m_nCurveWidth) + kPlotLeft);
        m_ptCurve[i].y = static_cast<float>(m_nCurveHeight / 2);
    }
    m_eq.SetCurveRect(rcPlot);
    RecomputeCurve();
}

void CModuleEq::UpdateBaseline()
{
    // Truncated toward zero; the height is a checked plot size, so y is finite.
    const double y = DbToY(0.0, m_nCurveHeight) + kPlotTop;
    m_nBaseline = std::isfinite(y) ? static_cast<int>(y) : 0;
}

// The band set's points carry the plot's own 0 dB line; the module's curve
// hangs the same shape from its whole-pixel baseline.
void CModuleEq::PlaceCurve()
{
    const double y0 = DbToY(0.0, m_nCurveHeight) + kPlotTop;
    const CPointF* eq = m_eq.GetCurvePoints();
    for (int i = 0; i < kFreqCount; ++i)
        m_ptCurve[i].y = static_cast<float>(m_nBaseline + (eq[i].y - y0));
}

void CModuleEq::RecomputeCurve()
{
    UpdateBaseline();
    m_eq.RecomputeCurve();
    PlaceCurve();
}

void CModuleEq::RecomputeBandCurve(int nBand)
{
    UpdateBaseline();
    m_eq.RecomputeBandCurve(nBand);
    PlaceCurve();
}
