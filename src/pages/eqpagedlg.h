#pragma once
// The base of every page that edits a module's parametric EQ: its band
// editor (band columns and crossover), its value rows (caption, value label,
// slider over one word) and the partner copier of a linked pair, with the
// message routing they share: commands of the band columns, slider moves of
// columns and rows, crossover list choices, and the curve view's drag
// reports. A page adds its own controls through the OnPage… hooks.
#include <memory>
#include <vector>

#include "pages/bandeditor.h"
#include "pages/pagedlg.h"
#include "pages/partnercopier.h"
#include "pages/valuerow.h"

class CAudioData;

class CEqPageDlg : public CPageDlg
{
public:
    explicit CEqPageDlg(QWidget* parent = nullptr, int nWidth = 960, int nHeight = 220, EPaint ePaint = kPaintInset);
    ~CEqPageDlg() override;

    CBandEditor* Editor() const { return m_pEditor.get(); }
    const std::vector<std::unique_ptr<CValueRow>>& Rows() const { return m_rows; }
    CValueRow* RowOfSlider(int nId) const;

    void OnCurveDragBand(int nBand) override;
    void OnCurveDragQ(int nBand) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The model: gAudioData when the page is built.
    CAudioData* m_pAudioData = nullptr;

    void SetEditor(std::unique_ptr<CBandEditor> pEditor) { m_pEditor = std::move(pEditor); }
    CValueRow* AddValueRow(const SValueRowSpec& spec);
    // The pair's copier: edits are copied while *pLink is 1.
    void SetPartner(const SPartnerPolicy& policy, CPartnerCopier::ChannelFn fnChannel, const int* pLink);
    bool IsLinked() const { return m_pCopier && m_pLink && *m_pLink == 1; }
    const CPartnerCopier* Copier() const { return m_pCopier.get(); }
    // Every row from the object the rows edit.
    void RefreshRows();
    // A row's slider moved: label, word, and the partner copy while linked.
    void CommitRow(CValueRow& row);

    // The object the value rows show and edit (the bound channel by default)
    // and its channel index.
    virtual CAudioModuleData* RowData() const;
    virtual int RowChannel() const;

    // Hooks for the page's own controls; true when handled.
    virtual bool OnPageCommand(int nId, int nCode)
    {
        (void)nId;
        (void)nCode;
        return false;
    }
    virtual bool OnPageSlider(int nId)
    {
        (void)nId;
        return false;
    }
    virtual bool OnPageDropList(int nNotifyId, int nIndex)
    {
        (void)nNotifyId;
        (void)nIndex;
        return false;
    }

private:
    std::unique_ptr<CBandEditor> m_pEditor;
    std::vector<std::unique_ptr<CValueRow>> m_rows;
    std::unique_ptr<CPartnerCopier> m_pCopier;
    const int* m_pLink = nullptr;
};
