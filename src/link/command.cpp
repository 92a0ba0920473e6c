#include "link/command.h"

#include <QSerialPort>

#include <cstring>

#include "link/clientsocket.h"
#include "link/usbhid.h"
#include "platform/msghandler.h"

CCommand::CCommand(QSerialPort* pSerial, QObject* parent)
    : QObject(parent), m_pSerial(pSerial ? pSerial : new QSerialPort(this))
{
    connect(m_pSerial, &QSerialPort::readyRead, this, [this] {
        // As the serial kit does: tell the notification window, whose handler
        // reads; without one, read at once.
        if (!m_pNotifyWnd || !PostMessage(m_pNotifyWnd, WM_SERIAL_EVENT, EV_RXCHAR, 0))
            OnSerialData();
    });
}

CCommand::~CCommand() = default;

bool CCommand::OpenSerial(const QString& portName, QObject* pNotifyWnd)
{
    if (m_pSerial->isOpen())
        m_pSerial->close();
    m_pSerial->setPortName(portName);
    if (!m_pSerial->open(QIODevice::ReadWrite))
        return false;
    if (!m_pSerial->setBaudRate(kSerialBaud) || !m_pSerial->setDataBits(QSerialPort::Data8) ||
        !m_pSerial->setParity(QSerialPort::NoParity) || !m_pSerial->setStopBits(QSerialPort::OneStop))
        return false;
    if (!m_pSerial->setFlowControl(QSerialPort::NoFlowControl))
        return false;
    m_pNotifyWnd = pNotifyWnd;
    return true;
}

bool CCommand::CloseSerial()
{
    if (!m_pSerial->isOpen())
        return false;
    m_pSerial->close();
    m_pNotifyWnd = nullptr;
    return true;
}

bool CCommand::IsSerialOpen() const
{
    return m_pSerial->isOpen();
}

bool CCommand::SendHeadSerial()
{
    CSendData* head = m_queue.GetHead();
    if (!head)
        return false;
    // Written without waiting; a frame that never arrives is the link tick's
    // reply time-out and resend.
    if (m_pSerial->isOpen() && head->GetLength() > 0)
        m_pSerial->write(reinterpret_cast<const char*>(head->GetData()), head->GetLength());
    head->SetSendPending(false);
    return true;
}

bool CCommand::BuildHidReport(const CSendData& request, std::uint8_t (&report)[kHidReportSize])
{
    const int n = request.GetLength();
    if (n >= kHidReportSize)
        return false;
    std::memset(report, 0, sizeof report);
    if (n > 0)
        std::memcpy(report + 1, request.GetData(), static_cast<std::size_t>(n));
    return true;
}

bool CCommand::SendHeadHID()
{
    CSendData* head = m_queue.GetHead();
    if (!head)
        return false;
    if (BuildHidReport(*head, m_byHidReport) && m_pUsbHid)
        m_pUsbHid->WriteReport(m_byHidReport, kHidReportSize);
    head->SetSendPending(false);
    return true;
}

bool CCommand::SendHeadNet(CClientSocket* pSocket)
{
    CSendData* head = m_queue.GetHead();
    if (!head)
        return false;
    if (pSocket && head->GetLength() > 0)
        pSocket->Send(head->GetData(), head->GetLength(), 0);
    head->SetSendPending(false);
    return true;
}

void CCommand::Enqueue(CSendData* pRequest)
{
    m_queue.Add(std::unique_ptr<CSendData>(pRequest));
}

void CCommand::Enqueue(std::unique_ptr<CSendData> request)
{
    m_queue.Add(std::move(request));
}

bool CCommand::Enqueue(CFrame frame)
{
    if (frame.IsEmpty())
        return false;
    m_queue.Add(std::make_unique<CSendData>(std::move(frame)));
    return true;
}

void CCommand::PopHead()
{
    m_queue.RemoveHead();
    ResetRx();
}

void CCommand::ClearQueue()
{
    if (m_queue.IsEmpty())
        return;
    m_queue.RemoveAll();
    ResetRx();
}

void CCommand::ResetRx()
{
    // Input only: a frame written a moment ago must still go out.
    if (m_pSerial->isOpen())
        m_pSerial->clear(QSerialPort::Input);
    m_rxDecoder.Reset();
}

void CCommand::OnSerialData()
{
    if (!m_pSerial->isOpen())
        return;
    char buf[CReplyDecoder::kMaxReadSize];
    for (;;) {
        const qint64 n = m_pSerial->read(buf, sizeof buf);
        if (n <= 0)
            return;
        Apply(m_rxDecoder.Feed(reinterpret_cast<const std::uint8_t*>(buf), static_cast<int>(n), m_queue));
    }
}

void CCommand::OnNetData(const std::uint8_t* data, int n)
{
    if (!data || n <= 0)
        return;
    Apply(m_rxDecoder.Feed(data, n, m_queue));
}

void CCommand::OnHidReport(const std::uint8_t* report, int len)
{
    Apply(m_usbDecoder.Decode(report, len, m_queue));
}

void CCommand::Apply(const CReplyOutcome& outcome)
{
    if (outcome.bResetRx)
        ResetRx();
    if (outcome.nMessage)
        PostMessage(m_pMainWnd, outcome.nMessage, outcome.wParam, 0);
}
