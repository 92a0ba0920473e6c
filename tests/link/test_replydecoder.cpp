// Serial/TCP replies through CCommand::OnStreamData: what reaches the image, the
// queue and the main window for genuine, split, garbled and stray replies.
#include <cstring>
#include <functional>

#include "link/usbhid.h"
#include "linktestutil.h"

class StreamReplies : public LinkTest
{
protected:
    // The reply is the fake unit's own answer to the exact read-module frame the builder makes, so
    // every check compares the decoded image with m_unit.m_image, not with hand-written bytes.
    Bytes ReadReply(int module) { return m_unit.Reply(FrameBytes(m_fb.BuildReadModuleFrame(module))); }
    Bytes SystemReply(std::uint8_t sub) { return m_unit.Reply(FrameBytes(m_fb.BuildReadSystemFrame(sub))); }
    // Hand-built system-value reply: header F5 C0, length byte 06, the fixed bytes B0 1E, then the
    // sub-code and a low and a high value byte.
    Bytes SysValue(std::uint8_t sub, std::uint8_t lo, std::uint8_t hi)
    {
        Bytes f = B({0xF5, 0xC0, 0x06, 0xB0, 0x1E, sub, lo, hi, 0});
        // The checksum is taken over all nine bytes while the last one is still zero, then written
        // into that last byte.
        f.back() = CFrameBuilder::Checksum(f.data(), 9);
        return f;
    }
};

TEST_F(StreamReplies, GenuineRecordRepliesFillTheirRecordAndPop)
{
    // Each record is read alone into a cleared image, so a reply that wrote into the wrong record
    // would show as a non-zero word in another record.
    for (int m = 0; m < image::kModuleCount; ++m) {
        SCOPED_TRACE(m);
        gDeviceParamImage.Clear();
        QueueSent(m_fb.BuildReadModuleFrame(m));
        Net(ReadReply(m));
        // The head was answered, so the queue is empty, and no byte of the reply is left in the
        // receive buffer.
        EXPECT_EQ(m_cmd.GetQueueCount(), 0);
        EXPECT_EQ(m_cmd.GetRxCount(), 0);
        EXPECT_TRUE(RecordEquals(gDeviceParamImage, m_unit.m_image, m));
        for (int other = 0; other < image::kModuleCount; ++other)
            if (other != m) {
                // Record 1 is probed at word 10 rather than word 0 because its reply fills only
                // its EQ words, as the note after the loop says.
                EXPECT_EQ(gDeviceParamImage.GetWord(other, other == 1 ? 10 : 0), 0) << other;
            }
    }
    // Record 1 travels as its EQ words only; the rest of it is never read.
    EXPECT_EQ(gDeviceParamImage.GetWord(1, 9), 0);
    EXPECT_EQ(m_spy.m_msgs.size(), 0u) << "no batch flag was set";
}

TEST_F(StreamReplies, SplitAtEveryPointIsTakenOnceWhenComplete)
{
    // Includes first pieces of 2, 9, 11, 18, 27, 29, 59 … bytes: the lengths of
    // shorter replies, which must never be taken for one.
    const Bytes reply = ReadReply(0);
    // Cuts run from 1 to size minus 1, so every first piece is tried, from a single byte to all
    // but the last byte.
    for (std::size_t cut = 1; cut < reply.size(); ++cut) {
        SCOPED_TRACE(cut);
        gDeviceParamImage.Clear();
        QueueSent(m_fb.BuildReadModuleFrame(0));
        // A record-25 request waits behind the head, so a first piece as long as a record-25 reply
        // would have a request it could wrongly answer.
        QueueSent(m_fb.BuildReadModuleFrame(25));
        Net(Bytes(reply.begin(), reply.begin() + static_cast<long>(cut)));
        // After the first piece alone nothing is popped and nothing is stored, whatever its
        // length.
        ASSERT_EQ(m_cmd.GetQueueCount(), 2);
        ASSERT_EQ(gDeviceParamImage.GetWord(0, 0), 0);
        ASSERT_EQ(gDeviceParamImage.GetWord(25, 0), 0);
        Net(Bytes(reply.begin() + static_cast<long>(cut), reply.end()));
        // The second piece completes the record-0 reply, which pops only the head; the record-25
        // request stays queued.
        ASSERT_EQ(m_cmd.GetQueueCount(), 1);
        ASSERT_TRUE(RecordEquals(gDeviceParamImage, m_unit.m_image, 0));
        // Clearing a non-empty queue also empties the receive buffer, as QueueAndReceiveState
        // shows, so each cut starts with no held bytes.
        m_cmd.ClearQueue();
    }
}

TEST_F(StreamReplies, MalformedRepliesChangeNothing)
{
    const Bytes good = ReadReply(8);
    struct Bad {
        const char* name;
        Bytes bytes;
    };
    Bytes wrongLen = good;
    // Adding 2 makes the length byte disagree with the bytes that actually follow.
    wrongLen[2] += 2;
    Bytes noHeader = good;
    // The second header byte becomes C1, so the frame no longer starts with F5 C0.
    noHeader[1] = 0xC1;
    const Bad cases[] = {
        {"wrong length byte", wrongLen},
        {"not F5 C0", noHeader},
        {"truncated", Bytes(good.begin(), good.end() - 1)},
        {"unknown ack", B({0xEE, 0xDD})},
        {"length of no reply", B({0xF5, 0xC0, 0x07, 0xB0, 0x1E, 0x02, 1, 2, 3, 4})},
    };
    // Each case starts from an empty queue and buffer, with one record-8 read marked sent, before
    // the bad bytes arrive.
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        m_cmd.ClearQueue();
        m_cmd.ResetRx();
        QueueSent(m_fb.BuildReadModuleFrame(8));
        Net(c.bytes);
        EXPECT_EQ(m_cmd.GetQueueCount(), 1);
        EXPECT_EQ(gDeviceParamImage.GetWord(8, 0), 0);
        EXPECT_EQ(gRetryCount, 0) << "any bytes count as an answer";
        // The resend's reset clears the way for the genuine reply.
        m_cmd.ResetRx();
        // The genuine reply that follows is taken whole, which shows the bad bytes left nothing in
        // its way.
        Net(good);
        EXPECT_EQ(m_cmd.GetQueueCount(), 0);
        EXPECT_TRUE(RecordEquals(gDeviceParamImage, m_unit.m_image, 8));
        // Cleared so the next case's word-0 check starts from zero again.
        gDeviceParamImage.Clear();
    }
}

TEST_F(StreamReplies, NoiseBeforeAReplyIsSkipped)
{
    // Whatever stands in front (bytes that start nothing, a lone EE or F5,
    // F5 C0 with a length of no reply), in one read or trickling in, the
    // reply behind it is taken in at once.
    const Bytes good = ReadReply(8);
    // The noises cover bytes that start nothing, lone EE or F5, a wrong second header byte, a
    // header with a length no reply has, and repeated header bytes ending in FF.
    const Bytes noises[] = {B({0x00, 0x11, 0x22}), B({0xEE}), B({0xEE, 0x42, 0xF5}), B({0xF5, 0xC1}),
                            B({0xF5, 0xC0, 0x07, 0x13}), B({0xEE, 0xEE, 0xF5, 0xF5, 0xC0, 0xFF})};
    for (const Bytes& noise : noises) {
        // Each noise is fed once in one read and once a byte at a time, so boundaries fall inside
        // both the noise and the reply.
        for (bool bTrickle : {false, true}) {
            SCOPED_TRACE(testing::Message() << noise.size() << " noise bytes, trickled " << bTrickle);
            gDeviceParamImage.Clear();
            m_cmd.ClearQueue();
            m_cmd.ResetRx();
            QueueSent(m_fb.BuildReadModuleFrame(8));
            Bytes all = noise;
            all.insert(all.end(), good.begin(), good.end());
            if (bTrickle) {
                for (std::uint8_t b : all)
                    Net({b});
            } else {
                Net(all);
            }
            // In every case the reply is taken when its last byte arrives, leaving no queued
            // request and no held bytes.
            EXPECT_EQ(m_cmd.GetQueueCount(), 0);
            EXPECT_EQ(m_cmd.GetRxCount(), 0);
            EXPECT_TRUE(RecordEquals(gDeviceParamImage, m_unit.m_image, 8));
        }
    }
    // Noise that looks like the start of a longer reply is no shorter reply:
    // an acknowledgement behind F5 C0 LEN waits inside that frame.
    m_cmd.ClearQueue();
    m_cmd.ResetRx();
    // The head is a connect request, which an EE CC on its own would answer and pop, as the
    // acknowledgement table shows.
    QueueSent(m_fb.BuildConnectFrame());
    Net(B({0xF5, 0xC0, 0x06, 0xEE, 0xCC}));
    EXPECT_EQ(m_cmd.GetQueueCount(), 1);
    // All five bytes are held: the decoder still waits for the rest of the frame that F5 C0 06
    // began.
    EXPECT_EQ(m_cmd.GetRxCount(), 5);
}

TEST_F(StreamReplies, GarbageAfterAReplyAnswersNothing)
{
    // Two reads are queued so that an acknowledgement wrongly taken from the tail would have a
    // second request to pop.
    QueueSent(m_fb.BuildReadModuleFrame(7));
    QueueSent(m_fb.BuildReadModuleFrame(20));
    Bytes b = ReadReply(7);
    const Bytes tail = B({0xEE, 0xBB, 0x55});
    b.insert(b.end(), tail.begin(), tail.end());
    Net(b);
    EXPECT_EQ(m_cmd.GetQueueCount(), 1) << "the EE BB in the tail must not pop the next request";
    // The tail is dropped rather than held, unlike the start of a reply in the next test.
    EXPECT_EQ(m_cmd.GetRxCount(), 0);
    EXPECT_TRUE(RecordEquals(gDeviceParamImage, m_unit.m_image, 7));
}

// The next answer may come in the same read as the one before it: taking a
// reply off the line keeps the bytes that follow it, whole or in part.
TEST_F(StreamReplies, WhatFollowsAReplyInTheSameReadIsKept)
{
    QueueSent(m_fb.BuildReadModuleFrame(7));
    const Bytes second = ReadReply(20);
    Bytes b = ReadReply(7);
    // The first 30 bytes of record 20's reply arrive in the same read as record 7's whole reply.
    b.insert(b.end(), second.begin(), second.begin() + 30);
    Net(b);
    EXPECT_TRUE(RecordEquals(gDeviceParamImage, m_unit.m_image, 7));
    EXPECT_EQ(m_cmd.GetRxCount(), 30) << "the start of the next answer was dropped";
    // The record-20 request is queued only after its first bytes arrived; the held 30 bytes still
    // join the rest when it comes.
    QueueSent(m_fb.BuildReadModuleFrame(20));
    Net(Bytes(second.begin() + 30, second.end()));
    EXPECT_EQ(m_cmd.GetQueueCount(), 0);
    EXPECT_TRUE(RecordEquals(gDeviceParamImage, m_unit.m_image, 20));

    // Two whole answers in one read: a late duplicate, then the head's own.
    QueueSent(m_fb.BuildReadModuleFrame(2));
    // Record 20's reply comes first while the head asks for record 2; it answers nothing, and
    // record 2's reply behind it still answers the head.
    Bytes both = ReadReply(20);
    const Bytes own = ReadReply(2);
    both.insert(both.end(), own.begin(), own.end());
    Net(both);
    EXPECT_EQ(m_cmd.GetQueueCount(), 0);
    EXPECT_TRUE(RecordEquals(gDeviceParamImage, m_unit.m_image, 2));
    EXPECT_EQ(m_cmd.GetRxCount(), 0);
}

TEST_F(StreamReplies, ModuleByteOutsideTheFamilyStoresNothing)
{
    struct Row {
        int module;     // the genuine reply's record
        int badModule;  // the byte put in its place
        bool pops;
    };
    // Nothing answers the head either: its resend reads the record again.
    const Row rows[] = {{3, 7, false}, {5, 9, false}, {8, 20, false}, {22, 21, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.module);
        gDeviceParamImage.Clear();
        m_cmd.ClearQueue();
        QueueSent(m_fb.BuildReadModuleFrame(r.module));
        Bytes b = ReadReply(r.module);
        // Index 4 holds the module byte, which is replaced here by one from another record.
        b[4] = static_cast<std::uint8_t>(r.badModule);
        Net(b);
        EXPECT_EQ(m_cmd.GetQueueCount(), r.pops ? 0 : 1);
        EXPECT_EQ(m_cmd.GetRxCount(), 0);
        // Every record stays zero, record 1 probed at word 10 as in the first test.
        for (int m = 0; m < image::kModuleCount; ++m)
            EXPECT_EQ(gDeviceParamImage.GetWord(m, m == 1 ? 10 : 0), 0) << m;
    }
}

TEST_F(StreamReplies, LateDuplicateNeverAnswersAnUnsentRequestNorUndoesAnEdit)
{
    QueueSent(m_fb.BuildReadModuleFrame(8));
    const Bytes reply = ReadReply(8);
    Net(reply);
    ASSERT_EQ(m_cmd.GetQueueCount(), 0);
    // The user edits a word; its write is queued but not yet sent.
    gDeviceParamImage.SetWord(8, 10, 300);
    m_cmd.Enqueue(m_fb.BuildFrame9(0xB7, 8, 10, 300));
    Net(reply);                // a late copy of the earlier reply
    Net(B({0xEE, 0xBB}));      // and a stray acknowledgement
    // The write stays queued, the edited word keeps 300, and the head is still unsent.
    EXPECT_EQ(m_cmd.GetQueueCount(), 1);
    EXPECT_EQ(gDeviceParamImage.GetWord(8, 10), 300);
    EXPECT_TRUE(m_cmd.GetHead()->IsSendPending());
}

TEST_F(StreamReplies, Acknowledgements)
{
    struct Row {
        const char* name;
        Bytes bytes;
        bool disconnectPending;
        bool headIsDisconnect;
        bool pops;
        int answered;
        UINT message;
    };
    // Worked: EE CC pops and counts as an answer, extra bytes included; EE AA does neither; EE BB
    // pops a write, but with a disconnect at the head it posts WM_DEVICE_DISCONNECTED and pops
    // nothing.
    const Row rows[] = {
        {"EE CC", B({0xEE, 0xCC}), false, false, true, 1, 0},
        {"EE CC with 2 more", B({0xEE, 0xCC, 0x01, 0x02}), false, false, true, 1, 0},
        {"EE AA", B({0xEE, 0xAA}), false, false, false, 0, 0},
        {"EE BB", B({0xEE, 0xBB}), false, false, true, 1, 0},
        {"EE BB for the disconnect", B({0xEE, 0xBB}), true, true, false, 0, WM_DEVICE_DISCONNECTED},
        {"EE BB for a write while a disconnect waits", B({0xEE, 0xBB}), true, false, true, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Puts gDeviceAnswered back to zero so each row counts only its own answer.
        ResetLinkState();
        m_spy.m_msgs.clear();
        m_cmd.ClearQueue();
        gDisconnectPending = r.disconnectPending;
        QueueSent(r.headIsDisconnect ? m_fb.BuildDisconnectFrame() : m_fb.BuildFrame9(0xB7, 3, 4, 5));
        // In the last row the disconnect waits behind the write, so the EE BB belongs to the write
        // at the head.
        if (r.disconnectPending && !r.headIsDisconnect)
            m_cmd.Enqueue(m_fb.BuildDisconnectFrame());
        // before is 1, or 2 when a disconnect is queued behind the head.
        const int before = m_cmd.GetQueueCount();
        Net(r.bytes);
        EXPECT_EQ(m_cmd.GetQueueCount(), r.pops ? before - 1 : before);
        EXPECT_EQ(gDeviceAnswered, r.answered);
        // No row leaves bytes held, not even the two after EE CC.
        EXPECT_EQ(m_cmd.GetRxCount(), 0);
        EXPECT_EQ(m_spy.Count(WM_DEVICE_DISCONNECTED), r.message == WM_DEVICE_DISCONNECTED ? 1 : 0);
    }
}

TEST_F(StreamReplies, SystemValuesPasswordNamesAndStatus)
{
    struct Row {
        const char* name;
        CFrame head;
        Bytes reply;
        std::function<bool()> check;
        UINT message;
        WPARAM wParam;
    };
    // The status reply is the fake unit's answer to the same frame that is the head in the last
    // row.
    Bytes status = m_unit.Reply(FrameBytes(m_fb.BuildFrame9(0xB0, 0x1E, 0x10, 0x30)));
    // Worked: panel lock with bytes 1 and 5 keeps only 1; LR link with low 0 and high 1 gives 1 ×
    // 256 = 256; of the hidden reads only sub-code 34 posts WM_DEVICE_ONLINE.
    const Row rows[] = {
        {"panel lock takes the first byte", m_fb.BuildReadSystemFrame(4), SysValue(4, 1, 5),
         [] { return gDeviceParamImage.m_wPanelLock == 1; }, 0, 0},
        {"LR link is a word", m_fb.BuildReadSystemFrame(3), SysValue(3, 0, 1),
         [] { return gDeviceParamImage.m_wLRLink == 256; }, 0, 0},
        {"hidden save mode", m_fb.BuildReadHideSystemFrame(33), SysValue(33, 7, 0),
         [] { return gDeviceParamImage.m_wHideSaveMode == 7; }, 0, 0},
        {"the last value of a full read", m_fb.BuildReadHideSystemFrame(34), SysValue(34, 2, 0),
         [] { return gDeviceParamImage.m_wHideCurMode == 2; }, WM_DEVICE_ONLINE, 0},
        {"password", m_fb.BuildReadSystemFrame(5), SystemReply(5),
         [] { return std::memcmp(gDeviceParamImage.m_byLockPassword, "1234", 4) == 0; }, 0, 0},
        {"user name row from the request", m_fb.BuildReadModeNameFrame(7),
         m_unit.Reply(FrameBytes(m_fb.BuildReadModeNameFrame(7))),
         [] { return std::memcmp(gModeNames[7], "Mode 8              ", 20) == 0; }, 0, 0},
        {"hidden name row from the request", m_fb.BuildReadHideModeNameFrame(15),
         m_unit.Reply(FrameBytes(m_fb.BuildReadHideModeNameFrame(15))),
         [] { return std::memcmp(gHideModeNames[15], "Hidden 16", 9) == 0; }, 0, 0},
        {"status block shows the key control on TCP", m_fb.BuildFrame9(0xB0, 0x1E, 0x10, 0x30), status,
         [] { return true; }, WM_KEY_CONTROL_VALUE, 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_spy.m_msgs.clear();
        // The row's head is marked sent before its reply, so the reply answers that request and
        // pops it.
        QueueSent(r.head);
        Net(r.reply);
        EXPECT_EQ(m_cmd.GetQueueCount(), 0);
        EXPECT_TRUE(r.check());
        // A row with a message must post exactly that one with the given wParam; a row without
        // must post nothing.
        if (r.message) {
            ASSERT_EQ(m_spy.m_msgs.size(), 1u);
            EXPECT_EQ(m_spy.m_msgs[0].message, r.message);
            EXPECT_EQ(m_spy.m_msgs[0].wParam, r.wParam);
        } else {
            EXPECT_TRUE(m_spy.m_msgs.empty());
        }
    }
}

TEST_F(StreamReplies, NameReplyWithoutItsReadStoresNothing)
{
    // The fake unit names row 3 "Mode 4", which the first check expects.
    const Bytes name = m_unit.Reply(FrameBytes(m_fb.BuildReadModeNameFrame(3)));
    QueueSent(m_fb.BuildReadModeNameFrame(3));
    Net(name);
    ASSERT_EQ(std::memcmp(gModeNames[3], "Mode 4", 6), 0);
    // A duplicate, now that the head is another request: no row shifts, no pop.
    QueueSent(m_fb.BuildReadModuleFrame(2));
    Net(name);
    EXPECT_EQ(m_cmd.GetQueueCount(), 1);
    // Rows 0 to 15 other than row 3 stay empty, so the duplicate was written into no other row.
    for (int i = 0; i < 16; ++i)
        if (i != 3) {
            EXPECT_EQ(gModeNames[i][0], 0) << i;
        }
    // A name reply whose module byte is not the system's is no name.
    Bytes wrong = name;
    // The module byte at index 4 is replaced, so the reply no longer matches the head's name
    // request.
    wrong[4] = 0x05;
    m_cmd.ClearQueue();
    QueueSent(m_fb.BuildReadModeNameFrame(4));
    Net(wrong);
    EXPECT_EQ(m_cmd.GetQueueCount(), 1);
    EXPECT_EQ(gModeNames[4][0], 0);
}

TEST_F(StreamReplies, CompletionMessagesFollowTheBatchFlags)
{
    struct Row {
        const char* name;
        int module;
        int* flag;
        UINT message;
        bool flagCleared;
    };
    // Worked: record 25 ends a mode recall and an upload, record 24 a hidden recall; only the
    // upload flag is cleared, and record 23 ends nothing even with the hidden flag set.
    const Row rows[] = {
        {"mode recall ends with module 25", 25, &gModeRecallPending, WM_MODE_LOADED, false},
        {"upload ends with module 25", 25, &gUploadPending, WM_UPLOAD_DONE, true},
        {"hidden recall ends with module 24", 24, &gHideModeRecallPending, WM_HIDE_MODE_LOADED, false},
        {"module 23 ends nothing", 23, &gHideModeRecallPending, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts from a reset link state, so a flag left from an earlier row cannot post
        // a message here.
        ResetLinkState();
        m_spy.m_msgs.clear();
        *r.flag = 1;
        QueueSent(m_fb.BuildReadModuleFrame(r.module));
        Net(ReadReply(r.module));
        EXPECT_EQ(m_cmd.GetQueueCount(), 0);
        EXPECT_EQ(*r.flag, r.flagCleared ? 0 : 1);
        if (r.message) {
            ASSERT_EQ(m_spy.m_msgs.size(), 1u);
            EXPECT_EQ(m_spy.m_msgs[0].message, r.message);
        } else {
            EXPECT_TRUE(m_spy.m_msgs.empty());
        }
    }
}

TEST_F(StreamReplies, AnnouncementsArePostedNotSent)
{
    gModeRecallPending = 1;
    QueueSent(m_fb.BuildReadModuleFrame(25));
    const Bytes reply = ReadReply(25);
    // OnStreamData is called directly, so no event loop runs between decoding and the first check.
    m_cmd.OnStreamData(reply.data(), static_cast<int>(reply.size()));
    EXPECT_TRUE(m_spy.m_msgs.empty()) << "the decoder must not run the handler inside itself";
    // The posted WM_MODE_LOADED reaches the spy only when queued events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_spy.Count(WM_MODE_LOADED), 1);
}

TEST_F(StreamReplies, ReceiveBufferNeverOverflows)
{
    QueueSent(m_fb.BuildReadModuleFrame(0));
    // Bytes of 0x42 start no frame, so nothing completes and only the buffer limit bounds what is
    // held.
    const Bytes junk(CReplyDecoder::kMaxReadSize, 0x42);
    for (int i = 0; i < 12; ++i) {
        Net(junk);
        ASSERT_LE(m_cmd.GetRxCount(), CReplyDecoder::kRxBufferSize);
    }
    Bytes huge(5000, 0x42); // larger than the buffer in one call
    Net(huge);
    EXPECT_LE(m_cmd.GetRxCount(), CReplyDecoder::kRxBufferSize);
    // The junk never answers the record-0 read, so it stays queued.
    EXPECT_EQ(m_cmd.GetQueueCount(), 1);
}

TEST_F(StreamReplies, QueueAndReceiveState)
{
    // Pop on an empty queue only resets; a clear of an empty queue keeps the bytes.
    Net(B({0xF5, 0xC0}));
    // F5 C0 may start a reply, so both bytes are held.
    ASSERT_EQ(m_cmd.GetRxCount(), 2);
    m_cmd.ClearQueue();
    EXPECT_EQ(m_cmd.GetRxCount(), 2);
    // With the queue empty, PopHead only resets the receive state.
    m_cmd.PopHead();
    EXPECT_EQ(m_cmd.GetRxCount(), 0);
    // The reset fills the whole buffer with spaces, not zeros.
    for (int i = 0; i < CReplyDecoder::kRxBufferSize; ++i)
        ASSERT_EQ(m_cmd.GetRxBuffer()[i], ' ');
    // Identical frames stay two requests, in order; the head is untouched by adds.
    m_cmd.Enqueue(m_fb.BuildConnectFrame());
    // A wait count set on the head must survive a later add behind it.
    m_cmd.GetHead()->SetWaitTicks(7);
    m_cmd.Enqueue(m_fb.BuildConnectFrame());
    EXPECT_FALSE(m_cmd.Enqueue(CFrame{})) << "an empty frame is no request";
    EXPECT_EQ(m_cmd.GetQueueCount(), 2);
    EXPECT_EQ(m_cmd.GetHead()->GetWaitTicks(), 7);
    EXPECT_TRUE(m_cmd.GetHead()->IsSendPending());
    // One byte is held, then a clear of a non-empty queue empties the buffer, unlike the clear of
    // the empty queue above.
    Net(B({0xF5}));
    m_cmd.ClearQueue();
    EXPECT_EQ(m_cmd.GetQueueCount(), 0);
    EXPECT_EQ(m_cmd.GetRxCount(), 0);
    CSendData empty;
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(empty.GetData(), nullptr);
}

TEST_F(StreamReplies, HidReportLayout)
{
    // A report is 65 bytes: byte 0 is zero and the frame starts at byte 1.
    std::uint8_t report[65];
    const Bytes nine = FrameBytes(m_fb.BuildFrame9(0xB7, 8, 10, 300));
    ASSERT_TRUE(CUSBHid::BuildHidReport(nine.data(), 9, report));
    EXPECT_EQ(report[0], 0);
    EXPECT_EQ(Bytes(report + 1, report + 10), nine);
    for (int i = 10; i < 65; ++i)
        ASSERT_EQ(report[i], 0);
    // 64 bytes fill the report exactly, the last landing at index 64; 65 bytes do not fit and the
    // build fails.
    const Bytes big(64, 0x33);
    ASSERT_TRUE(CUSBHid::BuildHidReport(big.data(), 64, report));
    EXPECT_EQ(report[64], 0x33);
    const Bytes tooBig(65, 0x33);
    EXPECT_FALSE(CUSBHid::BuildHidReport(tooBig.data(), 65, report));
    // A head the line refuses (or with no line at all) still counts as sent.
    m_cmd.Enqueue(std::make_unique<CSendData>(tooBig));
    EXPECT_TRUE(m_cmd.SendHead());
    EXPECT_FALSE(m_cmd.GetHead()->IsSendPending());
}
