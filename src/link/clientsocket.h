#pragma once
// The TCP connection to the unit's network module. Everything is
// asynchronous: Connect starts the attempt and returns at once; the outcome
// arrives as Connected() or ConnectFailed(). Received bytes go to the
// command channel's decoder (dropped while no channel is set).
#include <QObject>
#include <QString>

#include <cstdint>

class QTcpSocket;
class QTimer;
class CCommand;

class CClientSocket : public QObject
{
    Q_OBJECT
public:
    // How long an armed connect attempt may take before it is given up.
    static constexpr int kConnectTimeoutMs = 2000;

    explicit CClientSocket(QObject* parent = nullptr);
    ~CClientSocket() override; // closes

    void SetCommand(CCommand* pCommand) { m_pCommand = pCommand; }
    CCommand* GetCommand() const { return m_pCommand; }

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
    void Close();

    // The socket has bytes: read them in blocks of up to 400 and decode each.
    void OnReceive(int nErrorCode = 0);

signals:
    void Connected();
    void ConnectFailed();
    void Disconnected(); // the unit hung up

private:
    void OnTimeOut();
    void FailConnect();

    QTcpSocket* m_pSocket;
    QTimer* m_pConnectTimer;
    CCommand* m_pCommand = nullptr;
    bool m_bTimeOutArmed = false;
    bool m_bConnecting = false;
};
