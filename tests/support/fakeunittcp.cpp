/*
 * Serves the fake unit to one client on loopback. Each readyRead feeds the socket's bytes to
 * FeedStream and answers every whole frame, passing the elapsed-time clock in milliseconds. Carry
 * then writes the pieces at once or on single-shot timers. Holding the client in a QPointer lets a
 * late timer skip a socket that has since been deleted.
 */
#include "fakeunittcp.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

CFakeUnitTcp::CFakeUnitTcp(QObject* parent) : QObject(parent), m_pServer(new QTcpServer(this))
{
    connect(m_pServer, &QTcpServer::newConnection, this, &CFakeUnitTcp::OnNewConnection);
    m_clock.start();
}

quint16 CFakeUnitTcp::Listen(quint16 port)
{
    if (!m_pServer->listen(QHostAddress::LocalHost, port))
        return 0;
    return m_pServer->serverPort();
}

quint16 CFakeUnitTcp::Port() const
{
    return m_pServer->serverPort();
}

void CFakeUnitTcp::OnNewConnection()
{
    while (QTcpSocket* s = m_pServer->nextPendingConnection()) {
        if (m_pClient) // one unit, one client: a newer one replaces the old
            m_pClient->deleteLater();
        m_pClient = s;
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(s, &QTcpSocket::readyRead, this, &CFakeUnitTcp::OnReadyRead);
        // On disconnect the socket deletes itself, m_pClient turns null and HasClient becomes
        // false.
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

void CFakeUnitTcp::OnReadyRead()
{
    if (!m_pClient)
        return;
    const QByteArray in = m_pClient->readAll();
    for (const Bytes& frame : m_unit.FeedStream(reinterpret_cast<const std::uint8_t*>(in.constData()),
                                                static_cast<int>(in.size())))
        Carry(m_unit.Answer(frame, m_clock.elapsed()));
}

void CFakeUnitTcp::Carry(const CFakeReplyPlan& plan)
{
    // Each delayed send captures this QPointer, so it writes only if this very socket still
    // exists; a socket that a newer client replaced and deleted is skipped.
    QPointer<QTcpSocket> client = m_pClient;
    if (!client)
        return;
    if (plan.hangUp) {
        // The connection is closed once pending writes are sent, and the server keeps listening
        // for a new client.
        client->disconnectFromHost();
        return;
    }
    int at = plan.delayMs;
    for (const Bytes& piece : plan.pieces) {
        QByteArray bytes(reinterpret_cast<const char*>(piece.data()), static_cast<qsizetype>(piece.size()));
        auto send = [client, bytes] {
            if (client) {
                client->write(bytes);
                client->flush();
            }
        };
        if (at == 0)
            send();
        else
            QTimer::singleShot(at, this, send);
        at += CFakeUnit::kPieceGapMs;
    }
}
