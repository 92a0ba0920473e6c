#pragma once
// The effect container (page 4): an empty page of its final size until its tabs
// are built. It holds its Echo and Reverb pages on the heap, as the finished
// container will; the shell reaches them only through these two pointers.
#include "pages/input/echodlg.h"
#include "pages/input/reverbdlg.h"
#include "pages/pagedlg.h"

class CEffectDlg : public CPageDlg
{
public:
    explicit CEffectDlg(QWidget* parent = nullptr)
        : CPageDlg(parent)
    {
        m_pEchoDlg = new CEchoDlg(this);
        m_pEchoDlg->move(78, 0);
        m_pReverbDlg = new CReverbDlg(this);
        m_pReverbDlg->move(78, 0);
        m_pReverbDlg->hide();
    }


    CPageDlg* SubPage(int nTab) override
    {
        return nTab == 2 ? static_cast<CPageDlg*>(m_pReverbDlg) : m_pEchoDlg;
    }

    CEchoDlg* m_pEchoDlg = nullptr;
    CReverbDlg* m_pReverbDlg = nullptr;
};
