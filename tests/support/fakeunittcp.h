#pragma once
// The fake unit on a TCP port of the loopback interface.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include "fakeunit.h"

class QTcpServer;
class QTcpSocket;

class CFakeUnitTcp : public QObject
{
    Q_OBJECT
public:
    explicit CFakeUnitTcp(QObject* parent = nullptr);
    // Listens on 127.0.0.1; port 0 picks a free one. Returns the port, 0 on failure.
    quint16 Listen(quint16 port = 0);
    quint16 Port() const;
    bool HasClient() const { return m_pClient != nullptr; }

    CFakeUnit m_unit{CFakeUnit::Transport::Stream};

private:
    void OnNewConnection();
    void OnReadyRead();
    void Carry(const CFakeReplyPlan& plan);

    QTcpServer* m_pServer;
    QPointer<QTcpSocket> m_pClient;
    QElapsedTimer m_clock; // the unit's timing counts on it
};
