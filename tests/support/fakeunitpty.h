#pragma once
// The fake unit behind a pseudo-terminal: the link opens SlavePath() as its
// serial port.
#include <QObject>
#include <QString>

#include "fakeunit.h"

class QSocketNotifier;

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

    CFakeUnit m_unit{CFakeUnit::Transport::Stream};

private:
    void OnReadable();
    void Carry(const CFakeReplyPlan& plan);
    void WriteAll(const Bytes& bytes);

    int m_fdMaster = -1;
    int m_fdSlaveKeep = -1; // keeps the line up while the link has the port closed
    QString m_slavePath;
    QSocketNotifier* m_pNotifier = nullptr;
};
