/*
 * Routes the page's window messages in a fixed order: band editor first, then the value rows, then
 * the page's own OnPage hooks. A row commit writes the row's word into RowData() and, while the
 * link word is 1, has the copier copy that slot to the partner channel. The page owns the editor,
 * the rows and the copier. A derived page must call SetEditor before SetPartner, because only
 * SetPartner hands the copier to the editor.
 */
#include "pages/eqpagedlg.h"

#include "model/audiomoduledata.h"
#include "pages/pageglobals.h"
#include "platform/messages.h"

CEqPageDlg::CEqPageDlg(QWidget* parent, int nWidth, int nHeight, EPaint ePaint)
    : CPageDlg(parent, nWidth, nHeight, kClrPageBk, ePaint)
    , m_pAudioData(gAudioData)
{
}

CEqPageDlg::~CEqPageDlg() = default;

CValueRow* CEqPageDlg::AddValueRow(const SValueRowSpec& spec)
{
    // Rows live as long as the page; the returned pointer stays valid because the vector holds
    // unique_ptrs, so growing it never moves a row.
    m_rows.push_back(std::make_unique<CValueRow>(this, spec));
    return m_rows.back().get();
}

CValueRow* CEqPageDlg::RowOfSlider(int nId) const
{
    for (const auto& row : m_rows)
        if (row->OwnsSlider(nId))
            return row.get();
    return nullptr;
}

// If no editor has been set yet, only the page keeps the copier, since SetEditor does not pass it
// on later.
void CEqPageDlg::SetPartner(const SPartnerPolicy& policy, CPartnerCopier::ChannelFn fnChannel, const int* pLink)
{
    m_pCopier = std::make_unique<CPartnerCopier>(policy, std::move(fnChannel));
    m_pLink = pLink;
    if (m_pEditor)
        m_pEditor->SetPartner(m_pCopier.get(), pLink);
}

CAudioModuleData* CEqPageDlg::RowData() const
{
    return m_pEditor ? m_pEditor->Bound() : nullptr;
}

int CEqPageDlg::RowChannel() const
{
    return m_pEditor ? m_pEditor->BoundChannel() : 0;
}

// Does nothing without an editor or while the editor has no bound record.
void CEqPageDlg::RefreshRows()
{
    if (const CAudioModuleData* data = RowData())
        for (const auto& row : m_rows)
            row->Refresh(*data);
}

void CEqPageDlg::CommitRow(CValueRow& row)
{
    CAudioModuleData* data = RowData();
    if (!data)
        return;
    row.Commit(*data);
    // The copy uses the bound channel, the row's slot and the policy's clear-source flag; it is
    // skipped unless a copier and link pointer exist and the link word is exactly 1.
    if (IsLinked())
        m_pCopier->CopyWord(RowChannel(), row.Spec().nSlot, m_pCopier->Policy().bClearSource);
}

void CEqPageDlg::OnCurveDragBand(int nBand)
{
    if (m_pEditor)
        m_pEditor->OnCurveDragBand(nBand);
}

void CEqPageDlg::OnCurveDragQ(int nBand)
{
    if (m_pEditor)
        m_pEditor->OnCurveDragQ(nBand);
}

LRESULT CEqPageDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        const int id = int(LOWORD(wParam));
        const int code = int(HIWORD(wParam));
        // Only notification code 0 is offered to the editor; other codes go straight to the page
        // hook, whose result is ignored.
        if (code == 0 && m_pEditor && m_pEditor->OnCommand(id))
            return 0;
        OnPageCommand(id, code);
        return 0;
    }
    case WM_SLIDER_MOVING:
    case WM_SLIDER_MOVED: {
        // Both messages take one path; the position is read back from the slider.
        const int id = int(wParam);
        // Slider ids are tried on the editor's columns, then the rows, then the page hook; the
        // message always answers 1.
        if (m_pEditor && m_pEditor->OnSliderChanged(id))
            return 1;
        if (CValueRow* row = RowOfSlider(id)) {
            CommitRow(*row);
            return 1;
        }
        OnPageSlider(id);
        return 1;
    }
    case WM_DROPLIST_SELECT:
        if (m_pEditor && m_pEditor->OnDropListChanged(int(wParam), int(lParam)))
            return 0;
        OnPageDropList(int(wParam), int(lParam));
        return 0;
    default: return CPageDlg::WindowProc(message, wParam, lParam);
    }
}
