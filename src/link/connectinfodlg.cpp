#include "link/connectinfodlg.h"

#include <QCloseEvent>
#include <QPainter>

#include "controls/statictrans.h"
#include "platform/dialogunits.h"

CConnectInfoDlg::CConnectInfoDlg(QWidget* pOwner, const QString& strText)
    // A window of its own above the main window, dying with it.
    : QWidget(pOwner ? pOwner->window() : nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , CWndBase(this)
    , m_pOwner(pOwner)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(CDialogUnits::ToPixelX(187), CDialogUnits::ToPixelY(50));
    m_lblInfo = new CStaticTrans(strText, this);
    m_lblInfo->SetDlgCtrlID(IDC_INFO_TEXT);
    m_lblInfo->setGeometry(CDialogUnits::ToPixelRect(27, 19, 131, 8));
    m_lblInfo->setAlignment(Qt::AlignCenter);
    // Colours come with the first blink.
    hide();
}

void CConnectInfoDlg::Show()
{
    m_nBlinkCount = 0;
    show();
    if (m_pOwner)
        m_pOwner->setEnabled(false);
    SetTimer(IDT_BUSY_BLINK, kBlinkMs);
    if (m_bAutoHide)
        SetTimer(IDT_BUSY_AUTOHIDE, m_nAutoHideTime);
}

void CConnectInfoDlg::Hide()
{
    EnableOwner();
    KillTimer(IDT_BUSY_BLINK);
    // The auto-hide timer is left running: when it fires it hides once more.
    hide();
}

void CConnectInfoDlg::SetAutoHide(int ms)
{
    m_bAutoHide = ms >= 1;
    m_nAutoHideTime = ms;
}

void CConnectInfoDlg::CenterWindow(QWidget* pOn)
{
    QWidget* on = pOn ? pOn : m_pOwner.data();
    if (!on)
        return;
    const QRect area(on->mapToGlobal(QPoint(0, 0)), on->size());
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void CConnectInfoDlg::OnTimer(unsigned id)
{
    if (id == IDT_BUSY_BLINK) {
        ++m_nBlinkCount;
        m_lblInfo->SetTextColor(m_nBlinkCount % 2 ? kTextGrey : kTextWhite);
        m_lblInfo->SetBkColor(kBackColor);
    } else if (id == IDT_BUSY_AUTOHIDE) {
        KillTimer(IDT_BUSY_AUTOHIDE);
        if (!m_bAutoHide)
            return;
        m_bAutoHide = false;
        Hide();
    }
}

void CConnectInfoDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(kBackColor));
}

void CConnectInfoDlg::closeEvent(QCloseEvent* e)
{
    // Closed by the window manager: as a hide, so the owner is not left disabled.
    Hide();
    e->ignore();
}

void CConnectInfoDlg::EnableOwner()
{
    if (!m_pOwner || (m_fnOwnerLocked && m_fnOwnerLocked()))
        return;
    m_pOwner->setEnabled(true);
}
