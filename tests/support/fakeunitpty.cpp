/*
 * Runs the fake unit behind a pseudo-terminal master. A socket notifier reads the request bytes,
 * FeedStream frames them, Answer plans each reply, and Carry writes the reply back: at once, after
 * a timer, or byte by byte through Pace and WriteDue when a line rate is set. One elapsed clock in
 * nanoseconds drives both line models, and the unit's timing sees it in milliseconds. HangUp
 * closes both ends and empties the paced queue, and WriteAll does nothing once the master is
 * closed.
 */
#include "fakeunitpty.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

CFakeUnitPty::CFakeUnitPty(QObject* parent) : QObject(parent), m_pPaceTimer(new QTimer(this))
{
    m_pPaceTimer->setTimerType(Qt::PreciseTimer);
    m_pPaceTimer->setSingleShot(true);
    connect(m_pPaceTimer, &QTimer::timeout, this, &CFakeUnitPty::WriteDue);
    m_clock.start();
    // The master is non-blocking, so OnReadable's read loop ends when no bytes are left instead of
    // waiting.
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
            // Raw mode passes every byte through unchanged, with no echo or line editing.
            cfmakeraw(&tio);
            tcsetattr(m_fdSlaveKeep, TCSANOW, &tio);
        }
    }
    m_pNotifier = new QSocketNotifier(m_fdMaster, QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &CFakeUnitPty::OnReadable);
}

void CFakeUnitPty::SetLineRate(int nBitsPerSecond)
{
    // A byte takes 10 bits: at 9600 bit/s that is 10e9 / 9600 = 1,041,666 ns, about 1.04 ms.
    m_nByteNs = nBitsPerSecond > 0 ? 10'000'000'000LL / nBitsPerSecond : 0;
}

CFakeUnitPty::~CFakeUnitPty()
{
    HangUp();
}

// A second call finds everything closed and only stops the timer again. Timed writes still pending
// afterwards find the master closed and do nothing.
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
    m_paced.clear();
    if (m_pPaceTimer)
        m_pPaceTimer->stop();
}

void CFakeUnitPty::OnReadable()
{
    std::uint8_t buf[512];
    for (;;) {
        const ssize_t n = ::read(m_fdMaster, buf, sizeof buf);
        if (n <= 0)
            break;
        m_nLineBytes += n;
        // The bytes are through the line once the last of them would be.
        m_nRxFreeNs = std::max(m_nRxFreeNs, m_clock.nsecsElapsed()) + n * m_nByteNs;
        for (const Bytes& frame : m_unit.FeedStream(buf, static_cast<int>(n)))
            Carry(m_unit.Answer(frame, m_nRxFreeNs / 1'000'000), m_nRxFreeNs);
        // An answer may hang up and close the master, so the loop stops instead of reading from a
        // closed descriptor.
        if (m_fdMaster < 0)
            break;
    }
}

void CFakeUnitPty::WriteAll(const Bytes& bytes)
{
    std::size_t done = 0;
    // Keeps retrying on EAGAIN and EINTR until everything is written or the master is closed; any
    // other error drops the rest.
    while (m_fdMaster >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(m_fdMaster, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
    }
}

void CFakeUnitPty::Carry(const CFakeReplyPlan& plan, qint64 receivedNs)
{
    if (plan.hangUp) {
        HangUp();
        return;
    }
    // Pieces go out kPieceGapMs apart, counted from the plan's delay: a delay of 5 ms with three
    // pieces sends them at 5, 35 and 65 ms.
    int at = plan.delayMs;
    for (const Bytes& piece : plan.pieces) {
        // Bytes are counted when they are planned, before they are written.
        m_nLineBytes += qint64(piece.size());
        if (m_nByteNs > 0) {
            Pace(piece, receivedNs + at * 1'000'000LL);
            at += CFakeUnit::kPieceGapMs;
            continue;
        }
        if (at == 0)
            WriteAll(piece);
        else
            QTimer::singleShot(at, this, [this, piece] { WriteAll(piece); });
        at += CFakeUnit::kPieceGapMs;
    }
}

void CFakeUnitPty::Pace(const Bytes& bytes, qint64 startNs)
{
    // New bytes queue behind earlier paced output, and each is stamped with the moment its last
    // bit is through.
    qint64 t = std::max(startNs, m_nTxFreeNs);
    for (std::uint8_t b : bytes) {
        t += m_nByteNs;
        m_paced.emplace_back(t, b);
    }
    m_nTxFreeNs = t;
    // When the timer is idle, WriteDue sends whatever is already due and arms the timer for the
    // rest; a running timer will pick up the new bytes.
    if (!m_pPaceTimer->isActive())
        WriteDue();
}

void CFakeUnitPty::WriteDue()
{
    const qint64 now = m_clock.nsecsElapsed();
    Bytes due;
    while (!m_paced.empty() && m_paced.front().first <= now) {
        due.push_back(m_paced.front().second);
        m_paced.pop_front();
    }
    if (!due.empty())
        WriteAll(due);
    if (m_paced.empty() || m_fdMaster < 0)
        return;
    // Wake when the next byte is through (timers count whole milliseconds).
    const qint64 waitNs = m_paced.front().first - now;
    // Rounded up so the timer never wakes before the byte is due: a wait of 1,500,000 ns becomes 2
    // ms.
    m_pPaceTimer->start(int((waitNs + 999'999) / 1'000'000));
}
