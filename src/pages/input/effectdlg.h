#pragma once
// The effect container (page 4): an empty page of its final size until its tabs
// are built. It holds its Echo and Reverb pages on the heap, as the finished
// container will; the shell reaches them only through these two pointers.
#include <QWidget>

#include "pages/input/echodlg.h"
#include "pages/input/reverbdlg.h"
#include "platform/dialogunits.h"
#include "platform/wndbase.h"

class CEffectDlg : public QWidget, public CWndBase
{
public:
    explicit CEffectDlg(QWidget* parent = nullptr)
        : QWidget(parent)
        , CWndBase(this)
    {
        resize(960, 220);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, ColorFromRef(RGB(35, 61, 78)));
        setPalette(pal);
        setAutoFillBackground(true);
        m_pEchoDlg = new CEchoDlg(this);
        m_pEchoDlg->move(78, 0);
        m_pReverbDlg = new CReverbDlg(this);
        m_pReverbDlg->move(78, 0);
        m_pReverbDlg->hide();
    }

    void UpdateControls() {}

    CEchoDlg* m_pEchoDlg = nullptr;
    CReverbDlg* m_pReverbDlg = nullptr;
};
