#pragma once
// Shared bits of the link tests: a command channel with a spy as its main
// window, link state and image reset per test, and request helpers.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "link/codec/linkstate.h"
#include "link/command.h"
#include "model/deviceparamimage.h"
#include "model/framebuilder.h"
#include "support/fakeunit.h"
#include "support/msgspy.h"

inline Bytes B(std::initializer_list<int> v)
{
    Bytes b;
    for (int x : v)
        b.push_back(static_cast<std::uint8_t>(x));
    return b;
}

inline Bytes FrameBytes(const CFrame& f)
{
    return f.GetBytes();
}

// True when record m of the image equals the unit's, over the words a
// transfer carries (module 1: 10..84).
inline bool RecordEquals(const CDeviceParamImage& a, const CDeviceParamImage& b, int m)
{
    const int first = m == 1 ? 10 : 0;
    const int last = m == 1 ? 84 : image::kWordCount[m] - 1;
    for (int w = first; w <= last; ++w)
        if (a.GetWord(m, w) != b.GetWord(m, w))
            return false;
    return true;
}

class LinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gDeviceParamImage.Clear();
        ResetLinkState();
        m_cmd.SetListener(&m_spy);
        m_unit.FillPattern();
    }
    void TearDown() override
    {
        gDeviceParamImage.Clear();
        ResetLinkState();
    }
    // Queues a request and marks it as on the wire.
    CSendData* QueueSent(const CFrame& f)
    {
        m_cmd.Enqueue(f);
        CSendData* last = m_cmd.GetQueue().GetAt(m_cmd.GetQueueCount() - 1);
        last->SetSendPending(false);
        return last;
    }
    void Net(const Bytes& b)
    {
        m_cmd.OnStreamData(b.data(), static_cast<int>(b.size()));
        QCoreApplication::processEvents();
    }
    void Hid(const Bytes& payload)
    {
        std::uint8_t report[65] = {};
        for (std::size_t i = 0; i < payload.size() && i < 64; ++i)
            report[i + 1] = payload[i];
        m_cmd.OnHidReport(report, 65);
        QCoreApplication::processEvents();
    }

    CFrameBuilder m_fb;
    CMsgSpy m_spy;
    CCommand m_cmd;
    CFakeUnit m_unit{CFakeUnit::Transport::Stream};
};
