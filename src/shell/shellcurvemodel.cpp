#include "shell/shellcurvemodel.h"

#include "model/audiodata.h"
#include "model/moduleeq.h"

CAudioModuleData* CShellCurveModel::ObjectOf(int nPageId, int nChannel, int* pnPart) const
{
    if (pnPart)
        *pnPart = 0;
    if (!m_pData)
        return nullptr;
    CAudioData& d = *m_pData;
    switch (nPageId) {
    case 0: return d.GetMusicData(nChannel);
    case 1: return &d.m_dataDynamicEQ;
    case 2: return d.GetMICData(nChannel);
    case 3: return d.GetEchoData(nChannel);
    case 4: return &d.m_dataReverb;
    case 5: return d.GetMainOutData(nChannel);
    case 6: return d.GetAroundData(nChannel);
    case 7: return d.GetCenData(nChannel);
    case 8: return d.GetSubData(nChannel);
    case 9: return &d.m_dataRecordScore;
    case 12: return &d.m_dataHideMusic;
    case 13: return d.GetHideMICData(nChannel);
    case 14:
    case 15:
        if (pnPart)
            *pnPart = nPageId - 14;
        return &d.m_dataSoundEnhance;
    default: return nullptr;
    }
}

CModuleEq* CShellCurveModel::GetCurveEq(int nPageId, int nChannel)
{
    int nPart = 0;
    CAudioModuleData* obj = ObjectOf(nPageId, nChannel, &nPart);
    if (!obj || nPart >= obj->GetEqPartCount())
        return nullptr;
    return &obj->GetEqPart(nPart);
}

int CShellCurveModel::GetCurveEqBypass(int nPageId, int nChannel)
{
    CAudioModuleData* obj = ObjectOf(nPageId, nChannel);
    if (!obj)
        return 0;
    const int nSlot = obj->FindSlot("EqBypass");
    return nSlot >= 0 && obj->GetWord(nSlot) != 0 ? 1 : 0;
}

void CShellCurveModel::SetCurveRect(const CRect& rcPlot)
{
    if (m_pData)
        m_pData->SetCurveRect(rcPlot);
}
