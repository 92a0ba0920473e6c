#include "link/updatedatadlg.h"

#include <QCloseEvent>
#include <QPainter>

#include "controls/statictrans.h"
#include "platform/dialogunits.h"

int gUpdating = 0;

CUpdateDataDlg::CUpdateDataDlg(QWidget* pOwner)
    : QWidget(pOwner ? pOwner->window() : nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , CWndBase(this)
    , m_pOwner(pOwner)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(CDialogUnits::ToPixelX(139), CDialogUnits::ToPixelY(55));
    m_lblText = new CStaticTrans(QStringLiteral("数据更新中，请稍后..."), this);
    m_lblText->SetDlgCtrlID(IDC_UPDATE_TEXT);
    m_lblText->setGeometry(CDialogUnits::ToPixelRect(13, 23, 115, 9));
    m_lblText->setAlignment(Qt::AlignCenter);
    m_lblText->SetTextColor(kTextWhite);
    m_lblText->SetBkColor(kBackColor);
    hide();
}

void CUpdateDataDlg::Show()
{
    m_nBlinkCount = 0;
    KillTimer(IDT_BUSY_LATEHIDE); // shown again: an earlier "done" no longer holds
    show();
    if (m_pOwner)
        m_pOwner->setEnabled(false);
    SetTimer(IDT_BUSY_BLINK, kBlinkMs);
    if (m_bAutoHide)
        SetTimer(IDT_BUSY_AUTOHIDE, m_nAutoHideTime);
}

void CUpdateDataDlg::Hide()
{
    m_nBlinkCount = 0;
    EnableOwner();
    KillTimer(IDT_BUSY_BLINK);
    KillTimer(IDT_BUSY_LATEHIDE);
    hide();
}

void CUpdateDataDlg::SetAutoHide(int ms)
{
    m_bAutoHide = true;
    m_nAutoHideTime = ms;
}

void CUpdateDataDlg::CenterWindow(QWidget* pOn)
{
    QWidget* on = pOn ? pOn : m_pOwner.data();
    if (!on)
        return;
    const QRect area(on->mapToGlobal(QPoint(0, 0)), on->size());
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void CUpdateDataDlg::OnTimer(unsigned id)
{
    switch (id) {
    case IDT_BUSY_BLINK:
        // The update is over: stay up one more second (a timer, the UI keeps
        // running), then hide.
        if (!gUpdating && !IsTimerActive(IDT_BUSY_LATEHIDE))
            SetTimer(IDT_BUSY_LATEHIDE, kLateHideMs);
        ++m_nBlinkCount;
        m_lblText->SetTextColor(m_nBlinkCount % 2 ? kTextGrey : kTextWhite);
        m_lblText->SetBkColor(kBackColor);
        break;
    case IDT_BUSY_AUTOHIDE:
        KillTimer(IDT_BUSY_AUTOHIDE);
        if (!m_bAutoHide)
            return;
        m_bAutoHide = false;
        gUpdating = 0;
        Hide();
        break;
    case IDT_BUSY_LATEHIDE:
        KillTimer(IDT_BUSY_LATEHIDE);
        Hide();
        break;
    default:
        break;
    }
}

void CUpdateDataDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(kBackColor));
}

void CUpdateDataDlg::closeEvent(QCloseEvent* e)
{
    Hide();
    e->ignore();
}

void CUpdateDataDlg::EnableOwner()
{
    if (!m_pOwner || (m_fnOwnerLocked && m_fnOwnerLocked()))
        return;
    m_pOwner->setEnabled(true);
}
