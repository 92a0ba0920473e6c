#include "link/seriallink.h"

#include <QSerialPort>

#include "link/codec/replydecoder.h"

CSerialLink::CSerialLink(QObject* parent) : CLinkTransport(parent), m_pPort(new QSerialPort(this))
{
    connect(m_pPort, &QSerialPort::readyRead, this, &CSerialLink::OnReadyRead);
    connect(m_pPort, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) { OnError(int(e)); });
}

CSerialLink::~CSerialLink()
{
    m_pPort->blockSignals(true);
    m_pPort->close();
}

bool CSerialLink::Open(const QString& portName)
{
    Close();
    m_pPort->setPortName(portName);
    if (!m_pPort->open(QIODevice::ReadWrite))
        return false;
    const bool bSetUp = m_pPort->setBaudRate(kBaudRate) && m_pPort->setDataBits(QSerialPort::Data8)
                        && m_pPort->setParity(QSerialPort::NoParity) && m_pPort->setStopBits(QSerialPort::OneStop)
                        && m_pPort->setFlowControl(QSerialPort::NoFlowControl);
    if (!bSetUp)
        Close();
    return bSetUp;
}

QString CSerialLink::PortName() const
{
    return m_pPort->portName();
}

bool CSerialLink::IsOpen() const
{
    return m_pPort->isOpen();
}

bool CSerialLink::WriteBytes(const std::uint8_t* data, int len)
{
    if (!m_pPort->isOpen() || !data || len <= 0)
        return false;
    return m_pPort->write(reinterpret_cast<const char*>(data), len) == len;
}

void CSerialLink::PurgeInput()
{
    // Input only: a frame written a moment ago must still go out.
    if (m_pPort->isOpen())
        m_pPort->clear(QSerialPort::Input);
}

void CSerialLink::Close()
{
    if (!m_pPort->isOpen())
        return;
    // Our own close is no loss of the line.
    const bool blocked = m_pPort->blockSignals(true);
    m_pPort->close();
    m_pPort->clearError();
    m_pPort->blockSignals(blocked);
}

void CSerialLink::OnReadyRead()
{
    // In reads of at most the decoder's size, each announced on its own.
    for (;;) {
        const QByteArray bytes = m_pPort->read(CReplyDecoder::kMaxReadSize);
        if (bytes.isEmpty())
            return;
        emit BytesReceived(bytes);
        if (!m_pPort->isOpen())
            return; // a listener ended the connection
    }
}

void CSerialLink::OnError(int error)
{
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        break;
    default:
        return; // opening errors are Open's result; the rest leave the line usable
    }
    if (!m_pPort->isOpen())
        return;
    // A failed line stays failed: closing it stops the port's notifications
    // at once, which would otherwise fire for as long as it stays open.
    Close();
    emit LinkLost();
}
