#include "fakeunitpty.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

CFakeUnitPty::CFakeUnitPty(QObject* parent) : QObject(parent)
{
    m_fdMaster = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_fdMaster < 0)
        return;
    if (grantpt(m_fdMaster) != 0 || unlockpt(m_fdMaster) != 0) {
        ::close(m_fdMaster);
        m_fdMaster = -1;
        return;
    }
    m_slavePath = QString::fromLocal8Bit(ptsname(m_fdMaster));
    m_fdSlaveKeep = ::open(m_slavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_fdSlaveKeep >= 0) {
        termios tio{};
        if (tcgetattr(m_fdSlaveKeep, &tio) == 0) {
            cfmakeraw(&tio);
            tcsetattr(m_fdSlaveKeep, TCSANOW, &tio);
        }
    }
    m_pNotifier = new QSocketNotifier(m_fdMaster, QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &CFakeUnitPty::OnReadable);
}

CFakeUnitPty::~CFakeUnitPty()
{
    HangUp();
}

void CFakeUnitPty::HangUp()
{
    if (m_pNotifier) {
        m_pNotifier->setEnabled(false);
        delete m_pNotifier;
        m_pNotifier = nullptr;
    }
    if (m_fdSlaveKeep >= 0)
        ::close(m_fdSlaveKeep);
    if (m_fdMaster >= 0)
        ::close(m_fdMaster);
    m_fdSlaveKeep = m_fdMaster = -1;
}

void CFakeUnitPty::OnReadable()
{
    std::uint8_t buf[512];
    for (;;) {
        const ssize_t n = ::read(m_fdMaster, buf, sizeof buf);
        if (n <= 0)
            break;
        for (const Bytes& frame : m_unit.FeedStream(buf, static_cast<int>(n)))
            Carry(m_unit.Answer(frame));
        if (m_fdMaster < 0)
            break;
    }
}

void CFakeUnitPty::WriteAll(const Bytes& bytes)
{
    std::size_t done = 0;
    while (m_fdMaster >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(m_fdMaster, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
    }
}

void CFakeUnitPty::Carry(const CFakeReplyPlan& plan)
{
    if (plan.hangUp) {
        HangUp();
        return;
    }
    int at = plan.delayMs;
    for (const Bytes& piece : plan.pieces) {
        if (at == 0)
            WriteAll(piece);
        else
            QTimer::singleShot(at, this, [this, piece] { WriteAll(piece); });
        at += CFakeUnit::kPieceGapMs;
    }
}
