#pragma once
// What the curve view needs of the parameter model, answered from the one
// CAudioData: the module EQ of each page case and channel, its bypass word,
// and the plot rectangle handed on to every module object.
#include "curve/drawcurve.h"

class CAudioData;
class CAudioModuleData;

class CShellCurveModel : public CCurveModel
{
public:
    explicit CShellCurveModel(CAudioData* pData = nullptr) : m_pData(pData) {}

    CModuleEq* GetCurveEq(int nPageId, int nChannel) override;
    int GetCurveEqBypass(int nPageId, int nChannel) override;
    void SetCurveRect(const CRect& rcPlot) override;

    // The module object behind a page case and channel, and which of its band
    // sets the page shows; null for a page without an EQ or a channel outside
    // its route.
    CAudioModuleData* ObjectOf(int nPageId, int nChannel, int* pnPart = nullptr) const;

private:
    CAudioData* m_pData;
};
