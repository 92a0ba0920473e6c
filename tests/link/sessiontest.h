#pragma once
// The link session over the application's link objects with the fake unit
// on loopback TCP and behind a pseudo-terminal: connecting, waiting for the
// full read and checking that the model holds what the unit holds.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "link/codec/linkstate.h"
#include "link/linkscheduler.h"
#include "support/fakeunitpty.h"
#include "support/fakeunittcp.h"
#include "support/linkpump.h"
#include "support/linkrequests.h"
#include "support/testlinks.h"

class SessionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gDeviceParamImage.Clear();
        ResetLinkState();
        m_tcp.m_unit.FillPattern();
        m_pty.m_unit.FillPattern();
    }
    void TearDown() override
    {
        m_links.reset();
        gDeviceParamImage.Clear();
        ResetLinkState();
    }
    // The application's link objects with their session, as at start-up.
    void Make(bool bUsbPresent)
    {
        m_links.reset();
        ResetLinkState();
        m_links = std::make_unique<CTestLinks>(bUsbPresent);
        CLinkSession& s = S();
        QObject::connect(&s, &CLinkSession::Online, [this] { ++m_nOnline; });
        QObject::connect(&s, &CLinkSession::Offline, [this](int link) { m_offline.push_back(link); });
        QObject::connect(&s, &CLinkSession::LinkLost, [this] { ++m_nLinkLost; });
        QObject::connect(&s, &CLinkSession::Busy, [this](int ms) { m_busy.push_back(ms); });
        QObject::connect(&s, &CLinkSession::ModeLoaded, [this] { ++m_nModeLoaded; });
        QObject::connect(&s, &CLinkSession::HideModeLoaded, [this] { ++m_nHideModeLoaded; });
        QObject::connect(&s, &CLinkSession::UploadDone, [this] { ++m_nUploadDone; });
        QObject::connect(&s, &CLinkSession::PanelLocked, [this](bool b) { m_locked.push_back(b); });
        s.OpenUsbAtStart();
    }
    CLinkSession& S() { return m_links->m_session; }
    CLinkScheduler& Sched() { return m_links->m_session.Scheduler(); }
    CCommand& Cmd() { return m_links->m_cmd; }
    bool WaitOnline(int ms = 20000)
    {
        const int before = m_nOnline;
        return CLinkPump::RunUntil([&] { return m_nOnline > before && Cmd().GetQueueCount() == 0; }, ms);
    }
    // Connects over TCP as the search does when the unit answered.
    void ConnectNet()
    {
        Make(false);
        const quint16 port = m_tcp.Port() ? m_tcp.Port() : m_tcp.Listen();
        ASSERT_NE(port, 0);
        ASSERT_TRUE(m_links->ConnectNet(port));
    }
    void ConnectUsb()
    {
        Make(true);
        gDeviceAnswered = 1;
        S().OnConnected(CLinkSearch::kConnectedUsb);
    }
    std::vector<Bytes> RequestsSince(const CFakeUnit& unit, std::size_t from)
    {
        std::vector<Bytes> out;
        for (std::size_t i = from; i < unit.m_requests.size(); ++i)
            if (!IsPoll(unit.m_requests[i]))
                out.push_back(unit.m_requests[i]);
        return out;
    }
    // The unit's requests of a finished full read (handshakes and polls left out).
    std::vector<Bytes> ReadRequests(const CFakeUnit& unit)
    {
        std::vector<Bytes> out;
        for (const Bytes& b : unit.m_requests)
            if (!IsHandshake(b) && !IsPoll(b))
                out.push_back(b);
        return out;
    }
    void ExpectModelFromUnit(const CFakeUnit& unit)
    {
        for (int m = 0; m < image::kModuleCount; ++m) {
            const int first = m == 1 ? 10 : 0;
            const int last = m == 1 ? 84 : image::kWordCount[m] - 1;
            for (int w = first; w <= last; ++w) {
                // Loading the bands clamps the pattern's out-of-range
                // frequency words to the top of the axis in the image.
                const int got = gDeviceParamImage.GetWord(m, w);
                const int sent = unit.m_image.GetWord(m, w);
                ASSERT_TRUE(got == sent || (got == 360 && sent > 360)) << m << ":" << w << " " << got << " " << sent;
            }
        }
        EXPECT_EQ(std::memcmp(gModeNames, unit.m_image.m_byModeNames, sizeof gModeNames), 0);
        // The model objects took the unit's distinct values.
        CAudioData& model = m_links->m_model;
        EXPECT_EQ(model.m_dataVolSetting.GetMusicVolume(), std::int16_t(unit.m_image.GetWord(25, 1)));
        EXPECT_EQ(model.m_dataSystem.GetCurMode(), std::int16_t(unit.m_image.m_wCurMode));
    }
    // Fires the reply deadline once the head has been written, as its timer would.
    void TimeOutHead()
    {
        ASSERT_TRUE(CLinkPump::RunUntil([this] { return Sched().ReplyDeadlineMs() >= 0; }));
        Sched().OnReplyTimeout();
    }

    std::unique_ptr<CTestLinks> m_links;
    CFakeUnitTcp m_tcp;
    CFakeUnitPty m_pty;
    int m_nOnline = 0, m_nLinkLost = 0, m_nModeLoaded = 0, m_nHideModeLoaded = 0, m_nUploadDone = 0;
    std::vector<int> m_offline, m_busy;
    std::vector<bool> m_locked;
};
