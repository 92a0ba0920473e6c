#include "link/linksearch.h"

#include <QTimer>

#include <algorithm>

#include "link/clientsocket.h"
#include "link/codec/linkstate.h"
#include "link/command.h"
#include "link/seriallink.h"
#include "link/usbhid.h"
#include "model/audiodata.h"

CLinkSearch::CLinkSearch(const SLinks& links, QObject* parent)
    : QObject(parent), m_pStepTimer(new QTimer(this)), m_links(links)
{
    connect(m_pStepTimer, &QTimer::timeout, this, &CLinkSearch::OnStep);
    if (m_links.pSocket) {
        // Only the outcome of the search's own attempt counts.
        connect(m_links.pSocket, &CClientSocket::Connected, this, [this] {
            if (m_bSearching && m_bTcpAttempted && !m_bTcpFailed)
                m_bTcpConnected = true;
        });
        connect(m_links.pSocket, &CClientSocket::ConnectFailed, this, [this] {
            if (m_bSearching && m_bTcpAttempted && !m_bTcpConnected)
                m_bTcpFailed = true;
        });
    }
    if (m_links.pCommand)
        connect(m_links.pCommand, &CCommand::Received, this, &CLinkSearch::OnReceived);
}

CLinkSearch::~CLinkSearch()
{
    if (m_bSearching)
        Release();
}

bool CLinkSearch::Start()
{
    m_strPortNames.clear();
    m_nProgress = m_nPortIndex = m_nPortCount = m_nTries = m_nTicks = 0;
    m_bTcpConnected = m_bTcpAttempted = m_bTcpFailed = false;
    m_nOpenPort = m_nAnsweredPort = -1;
    emit ProgressChanged(0);
    if (!m_links.pCommand)
        return false;

    if (!gOnline) {
        // A fresh start: nothing left in the queue, and no acknowledgement
        // from an earlier search or session counts for this one.
        m_links.pCommand->ClearQueue();
        m_links.pCommand->ResetRx();
        gDeviceAnswered = 0;
        gHidAckReceived = 0;
        gHidNotConnected = 0;
        // Only the line being tried is heard: the USB device from the start
        // when the search begins there.
        m_links.pCommand->SetTransport(gLinkKind == kLinkUsb ? m_links.pUsbHid : nullptr);
    }

    FillPortList();
    m_bSearching = true;
    m_pStepTimer->start(kStepMs);
    return true;
}

void CLinkSearch::SetStepInterval(int ms)
{
    m_pStepTimer->setInterval(ms);
}

bool CLinkSearch::IsStepTimerActive() const
{
    return m_pStepTimer->isActive();
}

void CLinkSearch::FillPortList()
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

void CLinkSearch::OnStep()
{
    if (!m_bSearching)
        return;
    // A connection has started elsewhere.
    if (gOnline) {
        StopSearch(false);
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

void CLinkSearch::UsbStep()
{
    // Only the line being tried is heard.
    m_links.pCommand->SetTransport(m_links.pUsbHid);
    if (gHidAckReceived || gDeviceAnswered) {
        gHidAckReceived = 0;
        ConnectTo(kConnectedUsb);
        return;
    }
    SetStatus(m_texts.strUsbSearch);
    SetProgress(m_nProgress);
    if (!RetryHandshake(m_links.pUsbHid)) {
        SetProgress(m_nProgress + 1);
        NextTarget();
        gLinkKind = kLinkCom;
    }
}

void CLinkSearch::ComStep()
{
    CCommand& cmd = *m_links.pCommand;
    SetStatus(m_texts.strComSearch);
    // A port answered (possibly to its last handshake, after the search had
    // moved its index on): the connection is on that port.
    if (m_nAnsweredPort >= 0) {
        ConnectTo(m_nAnsweredPort);
        return;
    }
    if (m_nPortIndex < m_nPortCount && !m_strPortNames[m_nPortIndex].isEmpty() && m_links.pSerial) {
        const QString& name = m_strPortNames[m_nPortIndex];
        SetStatus(m_texts.strComSearch + name);
        SetProgress(m_nProgress);
        // Every step reopens the port.
        if (!m_links.pSerial->Open(name)) {
            m_nOpenPort = -1;
            ++m_nPortIndex;
            SetProgress(m_nProgress + 1);
            NextTarget();
            return;
        }
        m_nOpenPort = m_nPortIndex;
        cmd.SetTransport(m_links.pSerial);
        // Bytes of the earlier open went with it; a part of a reply can
        // never complete now.
        cmd.ResetRx();
        QueueHandshake();
        cmd.SendHead();
        if (!RetryHandshake(m_links.pSerial)) {
            ++m_nPortIndex;
            SetProgress(m_nProgress + 1);
            NextTarget();
        }
        return;
    }
    // No more ports: the serial step is over.
    if (m_links.pSerial)
        m_links.pSerial->Close();
    m_nOpenPort = -1;
    NextTarget();
    gLinkKind = kLinkNet;
}

void CLinkSearch::NetStep()
{
    CClientSocket* sock = m_links.pSocket;
    SetStatus(m_texts.strNetSearch);
    if (!m_bTcpAttempted) {
        SetProgress(m_nProgress);
        m_bTcpAttempted = true;
        m_bTcpConnected = m_bTcpFailed = false;
        gDeviceAnswered = 0; // from here only the socket's answer counts
        if (!sock) {
            m_bTcpFailed = true;
            return;
        }
        sock->Close(); // a silent socket of an earlier search
        sock->SetTimeOut(1000);
        m_links.pCommand->SetTransport(sock);
        if (!sock->Connect(QString::fromStdString(gDeviceIP), gDevicePort)) {
            sock->Close();
            m_bTcpFailed = true;
        }
        return;
    }
    if (m_bTcpFailed) {
        SetProgress(m_nProgress);
        RunOutProgress();
        return;
    }
    if (!m_bTcpConnected) {
        // Still connecting; the socket gives the attempt up after its time-out.
        SetProgress(m_nProgress);
        return;
    }
    if (gDeviceAnswered) {
        ConnectTo(kConnectedNet);
        return;
    }
    if (!RetryHandshake(sock)) {
        m_nTries = 0;
        m_nTicks = 0;
        if (m_nProgress < kProgressMax)
            SetProgress(m_nProgress + 1);
        else
            gLinkKind = kLinkGivenUp;
    }
}

void CLinkSearch::OnReceived()
{
    // The serial port open now is the one whose bytes these were.
    if (m_bSearching && gLinkKind == kLinkCom && m_nOpenPort >= 0 && gDeviceAnswered && m_nAnsweredPort < 0)
        m_nAnsweredPort = m_nOpenPort;
}

void CLinkSearch::DropUsbStragglers()
{
    if (gLinkKind == kLinkUsb || (!gHidAckReceived && !gHidNotConnected))
        return;
    // USB reports that came in after the USB step: not for the link being tried.
    gHidAckReceived = 0;
    gHidNotConnected = 0;
    gDeviceAnswered = (gLinkKind == kLinkCom && m_nAnsweredPort >= 0) ? 1 : 0;
}

void CLinkSearch::QueueHandshake()
{
    const CFrame frame =
        m_links.pAudioData ? m_links.pAudioData->BuildConnectFrame() : CFrameBuilder().BuildConnectFrame();
    m_links.pCommand->Enqueue(frame);
}

bool CLinkSearch::RetryHandshake(CLinkTransport* pLine)
{
    if (m_nTries >= kTriesPerTarget)
        return false;
    if (m_nTicks % 2 == 0) {
        ++m_nTries;
        m_links.pCommand->SetTransport(pLine);
        QueueHandshake();
        m_links.pCommand->SendHead();
    }
    return true;
}

void CLinkSearch::RunOutProgress()
{
    if (m_nProgress < kProgressMax)
        SetProgress(m_nProgress + 1);
    else
        GiveUp();
}

void CLinkSearch::NextTarget()
{
    // The earlier target's handshakes are moot.
    m_nTries = 0;
    m_nTicks = 0;
    m_links.pCommand->ClearQueue();
}

void CLinkSearch::SetProgress(int n)
{
    m_nProgress = n;
    emit ProgressChanged(std::clamp(n, 0, kProgressMax));
}

void CLinkSearch::SetStatus(const QString& text)
{
    if (m_strStatus == text)
        return;
    m_strStatus = text;
    emit StatusChanged(text);
}

void CLinkSearch::ConnectTo(int nIndex)
{
    gLinkKind = kLinkUsb;
    m_bSearching = false;
    m_pStepTimer->stop();
    // The session opens the port again for the connection.
    if (m_links.pSerial)
        m_links.pSerial->Close();
    m_nOpenPort = -1;
    m_links.pCommand->ClearQueue();
    m_links.pCommand->ResetRx();
    emit Connected(nIndex);
    m_nTries = 0;
    m_nTicks = 0;
    emit Finished(true);
}

void CLinkSearch::GiveUp()
{
    gLinkKind = kLinkUsb;
    gHidAckReceived = 0;
    gHidNotConnected = 0;
    gOnline = 0;
    if (m_links.pSerial)
        m_links.pSerial->Close();
    m_nOpenPort = -1;
    if (m_links.pSocket)
        m_links.pSocket->Close();
    m_links.pCommand->ClearQueue();
    StopSearch(false);
}

void CLinkSearch::StopSearch(bool bConnected)
{
    m_bSearching = false;
    m_pStepTimer->stop();
    emit Finished(bConnected);
}

void CLinkSearch::Abort()
{
    if (!m_bSearching)
        return;
    Release();
    emit Finished(false);
}

void CLinkSearch::Release()
{
    m_bSearching = false;
    m_pStepTimer->stop();
    if (!gOnline && m_links.pCommand) {
        if (m_links.pSerial)
            m_links.pSerial->Close();
        if (m_links.pSocket)
            m_links.pSocket->Close();
        m_links.pCommand->ClearQueue();
    }
}
