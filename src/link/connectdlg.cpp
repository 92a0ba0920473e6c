#include "link/connectdlg.h"

#include <QKeyEvent>
#include <QPainter>
#include <QProgressBar>

#include <algorithm>

#include "controls/statictrans.h"
#include "link/clientsocket.h"
#include "link/codec/linkstate.h"
#include "link/command.h"
#include "model/audiodata.h"
#include "platform/dialogunits.h"

CConnectDlg::CConnectDlg(QWidget* parent, const SLinks& links)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , CWndBase(this)
    , m_pCommand(links.pCommand)
    , m_pSocket(links.pSocket)
    , m_pUsbHid(links.pUsbHid)
    , m_pAudioData(links.pAudioData)
{
    setFixedSize(CDialogUnits::ToPixelX(187), CDialogUnits::ToPixelY(45));
    m_lblStatus = new CStaticTrans(this);
    m_lblStatus->SetDlgCtrlID(IDC_SEARCH_STATUS);
    m_lblStatus->setGeometry(CDialogUnits::ToPixelRect(11, 10, 107, 8));
    m_pProgress = new QProgressBar(this);
    m_pProgress->setGeometry(CDialogUnits::ToPixelRect(11, 26, 163, 12));
    m_pProgress->setTextVisible(false);

    if (m_pSocket) {
        // Only the outcome of the search's own attempt counts.
        connect(m_pSocket, &CClientSocket::Connected, this, [this] {
            if (m_bSearching && m_bTcpAttempted && !m_bTcpFailed)
                m_bTcpConnected = true;
        });
        connect(m_pSocket, &CClientSocket::ConnectFailed, this, [this] {
            if (m_bSearching && m_bTcpAttempted && !m_bTcpConnected)
                m_bTcpFailed = true;
        });
    }
}

CConnectDlg::~CConnectDlg() = default;

bool CConnectDlg::OnInitDialog()
{
    m_lblStatus->SetTextColor(0x000000);
    m_lblStatus->SetBkColor(kBackColor);
    m_pProgress->setRange(0, kProgressMax);

    m_strPortNames.clear();
    m_nProgress = m_nPortIndex = m_nPortCount = m_nTries = m_nTicks = 0;
    m_bTcpConnected = m_bTcpAttempted = m_bTcpFailed = false;
    m_nOpenPort = m_nAnsweredPort = -1;
    ShowProgress();

    if (!m_pCommand)
        return false;
    if (m_pSocket)
        m_pSocket->SetCommand(m_pCommand);
    if (m_pUsbHid)
        m_pCommand->SetUsbHid(m_pUsbHid);

    setWindowTitle(m_texts.strPrompt);

    if (!gOnline) {
        // A fresh start: nothing left in the queue, and no acknowledgement
        // from an earlier search or session counts for this one.
        m_pCommand->ClearQueue();
        m_pCommand->ResetRx();
        gDeviceAnswered = 0;
        gHidAckReceived = 0;
        gHidNotConnected = 0;
    }

    FillPortList();
    m_bSearching = true;
    SetTimer(IDT_CONNECT_SEARCH, kStepMs);
    return true;
}

int CConnectDlg::DoModal()
{
    if (!OnInitDialog())
        return QDialog::Rejected;
    return exec();
}

void CConnectDlg::FillPortList()
{
    QList<SerialPortInfo> ports;
    try {
        if (m_fnEnumerate)
            m_fnEnumerate(ports, false);
        else
            SerialPortEnumerator(ports, false);
    } catch (...) {
        ports.clear(); // no list: the search goes on without serial ports
    }
    m_nPortCount = static_cast<int>(ports.size());
    m_strPortNames = QStringList(QList<QString>(m_nPortCount));
    for (int i = 0; i < m_nPortCount; ++i)
        m_strPortNames[i] = ports[i].strFriendlyName;
    if (m_pMainPortNames)
        *m_pMainPortNames = m_strPortNames;
}

void CConnectDlg::OnTimer(unsigned id)
{
    if (id == IDT_CONNECT_SEARCH)
        OnSearchTick();
}

LRESULT CConnectDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SERIAL_EVENT) {
        OnSerialEvent(wParam);
        return 0;
    }
    return CWndBase::WindowProc(message, wParam, lParam);
}

void CConnectDlg::OnSearchTick()
{
    if (!m_bSearching)
        return;
    // A connection has started elsewhere.
    if (gOnline) {
        StopSearch();
        accept();
        return;
    }
    DropUsbStragglers();
    // The unit said over USB that it is not connected: run the bar out, then end.
    if (gHidNotConnected) {
        RunOutProgress();
        return;
    }
    ++m_nTicks;
    switch (gLinkKind) {
    case kLinkUsb: UsbStep(); break;
    case kLinkCom: ComStep(); break;
    case kLinkNet: NetStep(); break;
    default: GiveUp(); break;
    }
}

void CConnectDlg::UsbStep()
{
    if (gHidAckReceived || gDeviceAnswered) {
        gHidAckReceived = 0;
        Connect(kConnectedUsb);
        return;
    }
    SetStatus(m_texts.strUsbSearch);
    ShowProgress();
    if (!RetryHandshake([this] { m_pCommand->SendHeadHID(); })) {
        ++m_nProgress;
        NextTarget();
        gLinkKind = kLinkCom;
    }
}

void CConnectDlg::ComStep()
{
    SetStatus(m_texts.strComSearch);
    // A port answered (possibly to its last handshake, after the search had
    // moved its index on): the connection is on that port.
    if (m_nAnsweredPort >= 0) {
        Connect(m_nAnsweredPort);
        return;
    }
    if (m_nPortIndex < m_nPortCount && !m_strPortNames[m_nPortIndex].isEmpty()) {
        const QString& name = m_strPortNames[m_nPortIndex];
        SetStatus(m_texts.strComSearch + name);
        ShowProgress();
        // Every tick reopens the port.
        if (!m_pCommand->OpenSerial(name, this)) {
            m_pCommand->CloseSerial(); // it may be half open
            m_nOpenPort = -1;
            ++m_nPortIndex;
            ++m_nProgress;
            NextTarget();
            return;
        }
        m_nOpenPort = m_nPortIndex;
        // Bytes of the earlier open went with it; a part of a reply can
        // never complete now.
        m_pCommand->ResetRx();
        QueueHandshake();
        m_pCommand->SendHeadSerial();
        if (!RetryHandshake([this] { m_pCommand->SendHeadSerial(); })) {
            ++m_nPortIndex;
            ++m_nProgress;
            NextTarget();
        }
        return;
    }
    // No more ports: the serial step is over.
    m_pCommand->CloseSerial();
    m_nOpenPort = -1;
    NextTarget();
    gLinkKind = kLinkNet;
}

void CConnectDlg::NetStep()
{
    SetStatus(m_texts.strNetSearch);
    if (!m_bTcpAttempted) {
        ShowProgress();
        m_bTcpAttempted = true;
        m_bTcpConnected = m_bTcpFailed = false;
        gDeviceAnswered = 0; // from here only the socket's answer counts
        if (!m_pSocket) {
            m_bTcpFailed = true;
            return;
        }
        m_pSocket->Close(); // a silent socket of an earlier search
        m_pSocket->SetTimeOut(1000);
        if (!m_pSocket->Connect(QString::fromStdString(gDeviceIP), gDevicePort)) {
            m_pSocket->Close();
            m_bTcpFailed = true;
        }
        return;
    }
    if (m_bTcpFailed) {
        ShowProgress();
        RunOutProgress();
        return;
    }
    if (!m_bTcpConnected) {
        // Still connecting; the socket gives the attempt up after its time-out.
        ShowProgress();
        return;
    }
    if (gDeviceAnswered) {
        Connect(kConnectedNet);
        return;
    }
    if (!RetryHandshake([this] { m_pCommand->SendHeadNet(m_pSocket); })) {
        m_nTries = 0;
        m_nTicks = 0;
        if (m_nProgress < kProgressMax) {
            ++m_nProgress;
            ShowProgress();
        } else {
            gLinkKind = kLinkGivenUp;
        }
    }
}

void CConnectDlg::OnSerialEvent(WPARAM wParam)
{
    if (!(LOWORD(wParam) & EV_RXCHAR) || !m_pCommand)
        return;
    // Let only this port's own bytes decide whether it answered.
    const int before = gDeviceAnswered;
    gDeviceAnswered = 0;
    m_pCommand->OnSerialData();
    const bool bCounts = gDeviceAnswered && m_bSearching && gLinkKind == kLinkCom && m_nOpenPort >= 0;
    if (bCounts && m_nAnsweredPort < 0)
        m_nAnsweredPort = m_nOpenPort;
    gDeviceAnswered = (before || bCounts) ? 1 : 0;
}

void CConnectDlg::DropUsbStragglers()
{
    if (gLinkKind == kLinkUsb || (!gHidAckReceived && !gHidNotConnected))
        return;
    // USB reports that came in after the USB step: not for the link being tried.
    gHidAckReceived = 0;
    gHidNotConnected = 0;
    gDeviceAnswered = (gLinkKind == kLinkCom && m_nAnsweredPort >= 0) ? 1 : 0;
}

void CConnectDlg::QueueHandshake()
{
    const CFrame frame = m_pAudioData ? m_pAudioData->BuildConnectFrame() : CFrameBuilder().BuildConnectFrame();
    m_pCommand->Enqueue(frame);
}

bool CConnectDlg::RetryHandshake(const std::function<void()>& fnSendHead)
{
    if (m_nTries >= kTriesPerTarget)
        return false;
    if (m_nTicks % 2 == 0) {
        ++m_nTries;
        QueueHandshake();
        fnSendHead();
    }
    return true;
}

void CConnectDlg::RunOutProgress()
{
    if (m_nProgress < kProgressMax) {
        ++m_nProgress;
        ShowProgress();
    } else {
        GiveUp();
    }
}

void CConnectDlg::NextTarget()
{
    // The earlier target's handshakes are moot.
    m_nTries = 0;
    m_nTicks = 0;
    m_pCommand->ClearQueue();
}

void CConnectDlg::ShowProgress()
{
    m_pProgress->setValue(std::clamp(m_nProgress, 0, kProgressMax));
}

void CConnectDlg::SetStatus(const QString& text)
{
    if (m_lblStatus->text() != text)
        m_lblStatus->setText(text);
}

void CConnectDlg::Connect(int nIndex)
{
    gLinkKind = kLinkUsb;
    StopSearch();
    m_pCommand->CloseSerial(); // the main window opens the port again for the connection
    m_nOpenPort = -1;
    m_pCommand->ClearQueue();
    m_pCommand->ResetRx();
    if (m_fnConnected)
        m_fnConnected(nIndex);
    m_nTries = 0;
    m_nTicks = 0;
    accept();
}

void CConnectDlg::GiveUp()
{
    gLinkKind = kLinkUsb;
    gHidAckReceived = 0;
    gHidNotConnected = 0;
    gOnline = 0;
    StopSearch();
    m_pCommand->CloseSerial();
    m_nOpenPort = -1;
    if (m_pSocket)
        m_pSocket->Close();
    m_pCommand->ClearQueue();
    accept();
}

void CConnectDlg::StopSearch()
{
    m_bSearching = false;
    KillTimer(IDT_CONNECT_SEARCH);
}

void CConnectDlg::done(int r)
{
    // Closed while still searching (by the window manager): leave no port,
    // socket or handshake of the search behind. A connection that started
    // meanwhile owns the links and is left alone.
    if (m_bSearching) {
        StopSearch();
        if (!gOnline && m_pCommand) {
            m_pCommand->CloseSerial();
            if (m_pSocket)
                m_pSocket->Close();
            m_pCommand->ClearQueue();
        }
    }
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
        QWidget::keyPressEvent(e);
    }
}
