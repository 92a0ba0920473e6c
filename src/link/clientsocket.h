#pragma once
// The TCP connection to the unit's network module. Everything is
// asynchronous: Connect starts the attempt and returns at once; the outcome
// arrives as Connected() or ConnectFailed(). Received bytes are announced in
// pieces of at most 400 bytes (dropped while nobody listens); the unit
// hanging up a connection is announced as the line lost.
#include <QString>

#include <cstdint>

#include "link/linktransport.h"

class QTcpSocket;
class QTimer;

class CClientSocket : public CLinkTransport
{
    Q_OBJECT
public:
    // How long an armed connect attempt may take before it is given up.
    static constexpr int kConnectTimeoutMs = 2000;

    explicit CClientSocket(QObject* parent = nullptr);
    ~CClientSocket() override; // closes

    // Arms the connect time-out for this and every later attempt. The
    // argument is not used: the time-out is kConnectTimeoutMs.
    int SetTimeOut(int ms);
    bool IsTimeOutArmed() const { return m_bTimeOutArmed; }

    // Starts connecting (closing any earlier connection); false when the
    // address is empty or the port is out of range.
    bool Connect(const QString& host, int port);
    bool IsConnected() const;
    bool IsConnecting() const;
    // Queues the bytes for sending; bytes accepted, −1 when not connected.
    int Send(const std::uint8_t* data, int len, int flags = 0);
    void Close() override;

    ELinkKind LinkKind() const override { return kLinkNet; }
    bool IsOpen() const override { return IsConnected(); }
    bool WriteBytes(const std::uint8_t* data, int len) override { return Send(data, len, 0) == len; }

    // The socket has bytes: read them in blocks of up to 400 and announce each.
    void OnReceive(int nErrorCode = 0);

signals:
    void Connected();
    void ConnectFailed();

private:
    void OnTimeOut();
    void FailConnect();

    QTcpSocket* m_pSocket;
    QTimer* m_pConnectTimer;
    bool m_bTimeOutArmed = false;
    bool m_bConnecting = false;
};
