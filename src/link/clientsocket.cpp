/*
 * Drives a QTcpSocket owned by this object. Connect closes any earlier link, checks the address,
 * marks an attempt as running and starts the optional single-shot timer. The attempt ends in
 * Connected when the socket connects, or in FailConnect when a socket error or the timer comes
 * first; FailConnect closes and then emits ConnectFailed. A disconnect outside an attempt emits
 * LinkLost, and readyRead drains the socket into BytesReceived pieces.
 */
#include "link/clientsocket.h"

#include <QTcpSocket>
#include <QTimer>

#include "link/codec/replydecoder.h"

CClientSocket::CClientSocket(QObject* parent)
    : CLinkTransport(parent), m_pSocket(new QTcpSocket(this)), m_pConnectTimer(new QTimer(this))
{
    m_pConnectTimer->setSingleShot(true);
    connect(m_pConnectTimer, &QTimer::timeout, this, &CClientSocket::OnTimeOut);
    connect(m_pSocket, &QTcpSocket::connected, this, [this] {
        m_bConnecting = false;
        m_pConnectTimer->stop();
        emit Connected();
    });
    connect(m_pSocket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // Only errors during an attempt fail it; on an established link the loss arrives through
        // disconnected.
        if (m_bConnecting)
            FailConnect();
    });
    connect(m_pSocket, &QTcpSocket::disconnected, this, [this] {
        if (!m_bConnecting)
            emit LinkLost();
    });
    connect(m_pSocket, &QTcpSocket::readyRead, this, [this] { OnReceive(0); });
}

CClientSocket::~CClientSocket()
{
    m_bConnecting = false;
    // Left blocked so that the abort emits nothing into an object being destroyed.
    m_pSocket->blockSignals(true);
    m_pSocket->abort();
}

int CClientSocket::SetTimeOut(int ms)
{
    (void)ms;
    m_bTimeOutArmed = true;
    return 0;
}

bool CClientSocket::Connect(const QString& host, int port)
{
    Close();
    // Close has already run, so a port of 0 or 70000 still drops any earlier connection while
    // returning false.
    if (host.trimmed().isEmpty() || port <= 0 || port > 65535)
        return false;
    m_bConnecting = true;
    // Unarmed, the attempt waits for the socket's own error.
    if (m_bTimeOutArmed)
        m_pConnectTimer->start(kConnectTimeoutMs);
    m_pSocket->connectToHost(host.trimmed(), static_cast<quint16>(port));
    return true;
}

bool CClientSocket::IsConnected() const
{
    return m_pSocket->state() == QAbstractSocket::ConnectedState;
}

bool CClientSocket::IsConnecting() const
{
    return m_bConnecting;
}

int CClientSocket::Send(const std::uint8_t* data, int len, int flags)
{
    (void)flags;
    if (!IsConnected() || !data || len <= 0)
        return -1;
    return static_cast<int>(m_pSocket->write(reinterpret_cast<const char*>(data), len));
}

void CClientSocket::Close()
{
    m_pConnectTimer->stop();
    m_bConnecting = false;
    // A close of our own is no hang-up of the unit.
    const bool blocked = m_pSocket->blockSignals(true);
    m_pSocket->abort();
    m_pSocket->blockSignals(blocked);
}

void CClientSocket::OnReceive(int nErrorCode)
{
    (void)nErrorCode;
    for (;;) {
        // Reads repeat until empty, so a single readyRead hands on every buffered byte.
        const QByteArray bytes = m_pSocket->read(CReplyDecoder::kMaxReadSize);
        if (bytes.isEmpty())
            return;
        emit BytesReceived(bytes);
    }
}

void CClientSocket::OnTimeOut()
{
    if (m_bConnecting)
        FailConnect();
}

void CClientSocket::FailConnect()
{
    // Close comes first, so handlers of ConnectFailed see an idle socket and may call Connect
    // again.
    Close();
    emit ConnectFailed();
}
