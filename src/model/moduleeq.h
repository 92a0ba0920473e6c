#pragma once
// One band set of a module object with the object's summed response curve in
// curve-view pixels: the EQ half of the module family. Most modules own one;
// sound enhance owns two (music and MIC).
#include "model/datadefine.h"
#include "model/eq.h"

class CFilter;

class CModuleEq
{
public:
    CModuleEq();
    CModuleEq(const CModuleEq&) = delete;
    CModuleEq& operator=(const CModuleEq&) = delete;

    // The kind's bands for one channel (CEQ::Build).
    void Build(int nKind, int nChannel, int nCount, bool bXover);

    CEQ& GetEq() { return m_eq; }
    const CEQ& GetEq() const { return m_eq; }
    int GetFilterCount() const;
    CFilter* GetFilter(int i);
    const CFilter* GetFilter(int i) const;
    // The crossover sides are the last two bands of a set that has them.
    CFilter* GetHighPassFilter();
    CFilter* GetLowPassFilter();
    int GetHighPassIndex() const;
    int GetLowPassIndex() const;

    // Lays the 361 points out over the plot and recomputes them. A plot
    // narrower than 3 px or lower than 1 px is ignored, as the bands do.
    void SetCurveRect(const CRect& rcPlot);
    // Summed response of all bands, hung from the 0 dB baseline.
    void RecomputeCurve();
    // The same from one band's response.
    void RecomputeBandCurve(int nBand);
    void UpdateBaseline();
    int GetBaseline() const { return m_nBaseline; }
    const CPointF* GetCurvePoints() const { return m_ptCurve; }
    int GetCurveHeight() const { return m_nCurveHeight; }
    int GetCurveWidth() const { return m_nCurveWidth; }

private:
    void PlaceCurve();

    CPointF m_ptCurve[kFreqCount];
    int m_nCurveHeight = 0;
    int m_nCurveWidth = 0;
    int m_nBaseline = 0;
    CEQ m_eq;
};
