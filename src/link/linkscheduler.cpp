#include "link/linkscheduler.h"

#include <algorithm>

#include "link/codec/senddata.h"
#include "link/command.h"
#include "model/audiodata.h"

CLinkScheduler::CLinkScheduler(CCommand* pCommand, CAudioData* pModel)
    : m_pCommand(pCommand)
    , m_pModel(pModel)
{
}

void CLinkScheduler::Reset()
{
    m_pRearmedHead = nullptr;
    m_rearmedFrame.clear();
    m_nHeadTimeouts = 0;
}

int CLinkScheduler::WaitLimit(const CSendData& head, ELinkKind link)
{
    if (link == kLinkUsb && gLinkKind != kLinkUsb)
        return kWaitLimitUsbOff;
    if (head.Is(frame::kFrame9Len, frame::kCmdWrite, frame::kModuleSystem, 0x13))
        return kWaitLimitSub13;
    if (head.Is(frame::kFrame9Len, frame::kCmdWrite, frame::kModuleSystem, 0x15))
        return kWaitLimitSub15;
    return kWaitLimit;
}

CLinkScheduler::ETick CLinkScheduler::Tick(ELinkKind link, int& nTickCount, int nPollInterval)
{
    if (!m_pCommand)
        return TickNothing;
    ++nTickCount;
    if (m_pCommand->GetQueueCount() >= 1)
        return ServiceHead(link);
    if (nTickCount < nPollInterval) {
        if (!m_pModel)
            return TickNothing;
        // One changed parameter at a time, each after the previous reply.
        return m_pCommand->Enqueue(m_pModel->NextDirtyFrame()) ? TickFed : TickNothing;
    }
    nTickCount = 0;
    const CFrameBuilder builder;
    m_pCommand->Enqueue(builder.BuildFrame9(frame::kCmdRead, frame::kModuleSystem, frame::kSubReadRecord, 0x0030));
    return TickPolled;
}

CLinkScheduler::ETick CLinkScheduler::ServiceHead(ELinkKind link)
{
    CSendData* head = m_pCommand->GetHead();
    if (head->IsSendPending()) {
        // A head this class did not re-arm is a new request: its time-outs
        // start from nothing.
        const bool bRearmed = head == m_pRearmedHead && head->GetLength() == int(m_rearmedFrame.size())
                              && (m_rearmedFrame.empty()
                                  || std::equal(m_rearmedFrame.begin(), m_rearmedFrame.end(), head->GetData()));
        if (!bRearmed)
            m_nHeadTimeouts = 0;
        m_pRearmedHead = nullptr;
        m_rearmedFrame.clear();
        Transmit(link);
        return TickSent;
    }
    head->SetWaitTicks(head->GetWaitTicks() + 1);
    if (head->GetWaitTicks() <= WaitLimit(*head, link))
        return TickWaiting;

    ++m_nHeadTimeouts;
    if (gRetryCount < kMaxResends && m_nHeadTimeouts < kMaxHeadTimeouts) {
        ++gRetryCount;
        m_pCommand->ResetRx();
        head->SetSendPending(true);
        head->SetWaitTicks(0);
        m_pRearmedHead = head;
        if (head->GetLength() > 0)
            m_rearmedFrame.assign(head->GetData(), head->GetData() + head->GetLength());
        return TickRearmed;
    }
    gRetryCount = 0;
    Reset();
    return TickTearDown;
}

void CLinkScheduler::Transmit(ELinkKind link)
{
    // Each form clears the head's send-pending flag, so its reply counts.
    switch (link) {
    case kLinkCom: m_pCommand->SendHeadSerial(); break;
    case kLinkNet: m_pCommand->SendHeadNet(m_pSocket); break;
    case kLinkUsb: m_pCommand->SendHeadHID(); break;
    default: break;
    }
}
