/*
 * Answers the curve view from the model: a curve page id is mapped through a page table row to the
 * module object for a channel. The EQ band set and the bypass word are then read from that object,
 * and the plot rectangle goes to the model.
 */
#include "shell/shellcurvemodel.h"

#include "model/audiodata.h"
#include "model/moduleeq.h"
#include "pages/pagetable.h"

CAudioModuleData* CShellCurveModel::ObjectOf(int nPageId, int nChannel, int* pnPart) const
{
    // The rows' instance lookups are fixed data; the table's windows are not needed here.
    static const CPageTable table;
    // The part is zeroed first, so a caller sees 0 on every null return.
    if (pnPart)
        *pnPart = 0;
    const SPageRow* row = table.OfEqPage(nPageId);
    if (!m_pData || !row)
        return nullptr;
    if (pnPart)
        *pnPart = row->nEqPart;
    return CPageTable::Instance(*row, m_pData, nChannel);
}

CModuleEq* CShellCurveModel::GetCurveEq(int nPageId, int nChannel)
{
    int nPart = 0;
    CAudioModuleData* obj = ObjectOf(nPageId, nChannel, &nPart);
    // A part index past the object's band sets gives no EQ rather than an invalid reference.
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
    // A missing EqBypass slot reads as not bypassed.
    return nSlot >= 0 && obj->GetWord(nSlot) != 0 ? 1 : 0;
}

void CShellCurveModel::SetCurveRect(const CRect& rcPlot)
{
    if (m_pData)
        m_pData->SetCurveRect(rcPlot);
}
