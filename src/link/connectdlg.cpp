/*
 * Builds the captionless search popup at a fixed size in dialog units and mirrors a CLinkSearch
 * into it, wiring its status to the label and its progress to the bar. The search's Finished
 * accepts the dialog unless a close is already under way. done sets m_bClosing first and aborts a
 * search still running, so every way of closing ends the search. Enter, Return and Escape are
 * swallowed.
 */
#include "link/connectdlg.h"

#include <QKeyEvent>
#include <QPainter>
#include <QProgressBar>

#include <algorithm>

#include "controls/statictrans.h"
#include "link/linksearch.h"
#include "platform/dialogunits.h"

CConnectDlg::CConnectDlg(QWidget* parent, CLinkSearch* pSearch, const QString& strTitle)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), CWndBase(this), m_pSearch(pSearch)
{
    setFixedSize(CDialogUnits::ToPixelX(187), CDialogUnits::ToPixelY(45));
    setWindowTitle(strTitle);
    m_lblStatus = new CStaticTrans(this);
    m_lblStatus->SetDlgCtrlID(IDC_SEARCH_STATUS);
    m_lblStatus->setGeometry(CDialogUnits::ToPixelRect(11, 10, 107, 8));
    m_lblStatus->SetTextColor(0x000000);
    m_lblStatus->SetBkColor(kBackColor);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setGeometry(CDialogUnits::ToPixelRect(11, 26, 163, 12));
    m_pProgress->setTextVisible(false);
    m_pProgress->setRange(0, CLinkSearch::kProgressMax);
    m_pProgress->setValue(0);
    // Without a search the popup shows an empty status and zero progress and never closes by
    // itself.
    if (!pSearch)
        return;
    m_lblStatus->setText(pSearch->Status());
    // The starting progress is clamped into the bar's range; later updates go to setValue
    // unclamped.
    m_pProgress->setValue(std::clamp(pSearch->GetProgress(), 0, CLinkSearch::kProgressMax));
    connect(pSearch, &CLinkSearch::StatusChanged, m_lblStatus, &CStaticTrans::setText);
    connect(pSearch, &CLinkSearch::ProgressChanged, m_pProgress, &QProgressBar::setValue);
    connect(pSearch, &CLinkSearch::Finished, this, [this] {
        // Once done has begun, a Finished arriving afterwards does not call done a second time.
        if (!m_bClosing)
            done(QDialog::Accepted);
    });
}

CConnectDlg::~CConnectDlg() = default;

void CConnectDlg::done(int r)
{
    // Closed from outside while the search still runs: the search ends too.
    m_bClosing = true;
    // Only a search still running is aborted; a finished one is left alone.
    if (m_pSearch && m_pSearch->IsSearching())
        m_pSearch->Abort();
    QDialog::done(r);
}

void CConnectDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(kBackColor));
}

void CConnectDlg::keyPressEvent(QKeyEvent* e)
{
    // Neither Enter nor Esc ends the search.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        setFocus();
        e->accept();
        return;
    default:
        // Other keys skip QDialog's own handler and go straight to QWidget's.
        QWidget::keyPressEvent(e);
    }
}

CLinkSearch* CConnectDlg::Search() const
{
    return m_pSearch;
}
