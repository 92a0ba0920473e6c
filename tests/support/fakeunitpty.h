#pragma once
// The fake unit behind a pseudo-terminal: the link opens SlavePath() as its
// serial port. Asked for a line rate, it behaves like a unit on a real line
// of that speed: a request counts as received once its last byte would have
// arrived, and the reply leaves byte by byte at that rate (10 bits a byte).
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <deque>

#include "fakeunit.h"

class QSocketNotifier;
class QTimer;

class CFakeUnitPty : public QObject
{
    Q_OBJECT
public:
    explicit CFakeUnitPty(QObject* parent = nullptr);
    ~CFakeUnitPty() override;
    bool IsOpen() const { return m_fdMaster >= 0; }
    QString SlavePath() const { return m_slavePath; }
    // Stops answering and closes the terminal (the unit is gone).
    void HangUp();
    // 0 (the default): replies are written at once.
    void SetLineRate(int nBitsPerSecond);
    // Bytes carried in both directions so far.
    qint64 BytesOnTheLine() const { return m_nLineBytes; }

    CFakeUnit m_unit{CFakeUnit::Transport::Stream};

private:
    void OnReadable();
    void Carry(const CFakeReplyPlan& plan, qint64 receivedNs);
    void WriteAll(const Bytes& bytes);
    // Paced: queues each byte for the moment it is through the line.
    void Pace(const Bytes& bytes, qint64 startNs);
    void WriteDue();

    int m_fdMaster = -1;
    int m_fdSlaveKeep = -1; // keeps the line up while the link has the port closed
    QString m_slavePath;
    QSocketNotifier* m_pNotifier = nullptr;
    QTimer* m_pPaceTimer;
    qint64 m_nByteNs = 0; // one byte's time on the line; 0 unpaced
    QElapsedTimer m_clock;
    qint64 m_nRxFreeNs = 0; // when the line towards the unit is free again
    qint64 m_nTxFreeNs = 0; // … and the line back
    std::deque<std::pair<qint64, std::uint8_t>> m_paced;
    qint64 m_nLineBytes = 0;
};
