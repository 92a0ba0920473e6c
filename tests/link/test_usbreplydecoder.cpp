// USB reports through CCommand::OnHidReport: chunk assembly, system frames,
// acknowledgements and the bounds every report is checked against.
#include <cstring>

#include "linktestutil.h"
#include "support/linkrequests.h"

class UsbReplies : public LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        m_usb.FillPattern();
    }
    // Builds the fake unit's reply to a read-chunk request for module m at offset off by handing
    // the request frame's bytes to the unit itself.
    Bytes ChunkReply(int m, int off) { return m_usb.Reply(FrameBytes(m_fb.BuildReadChunkFrame(m, off))); }
    // Reads a whole record chunk by chunk, each chunk answering its request.
    void ReadRecord(int m)
    {
        // Offsets step 25 words per chunk, from 0 up to and including LastChunkOffset(m). Each
        // request is queued as sent before its reply arrives, so the decoder has a request to
        // match the chunk against.
        for (int off = 0; off <= CUsbReplyDecoder::LastChunkOffset(m); off += 25) {
            QueueSent(m_fb.BuildReadChunkFrame(m, off));
            Hid(ChunkReply(m, off));
        }
    }
    CFakeUnit m_usb{CFakeUnit::Transport::Usb};
};

// For every module, the record reaches gDeviceParamImage only when its last chunk arrives; earlier
// chunks stay in the assembly area. Module 1 is probed at word 10 rather than 0 because its record
// fills words 10..84 only, as the checks after the loop show.
TEST_F(UsbReplies, ChunksAssembleEveryRecord)
{
    for (int m = 0; m < image::kModuleCount; ++m) {
        SCOPED_TRACE(m);
        gDeviceParamImage.Clear();
        const int last = CUsbReplyDecoder::LastChunkOffset(m);
        for (int off = 0; off <= last; off += 25) {
            QueueSent(m_fb.BuildReadChunkFrame(m, off));
            Hid(ChunkReply(m, off));
            EXPECT_EQ(m_cmd.GetQueueCount(), 0) << off;
            // Nothing lands in the image before the last chunk.
            if (off < last) {
                EXPECT_EQ(gDeviceParamImage.GetWord(m, m == 1 ? 10 : 0), 0);
            }
        }
        EXPECT_TRUE(RecordEquals(gDeviceParamImage, m_usb.m_image, m));
        // The assembly area is expected to hold a space at index 10 after each record; the test's
        // message calls this refilling.
        EXPECT_EQ(m_cmd.GetAssembly()[10], ' ') << "the area is refilled after a record";
    }
    EXPECT_EQ(gDeviceParamImage.GetWord(1, 9), 0) << "record 1 fills words 10..84 only";
    EXPECT_EQ(gDeviceParamImage.GetWord(1, 85), 0);
}

// Each malformed report arrives while a chunk request for module 3 at offset 100 is outstanding.
// The request must stay queued, no message may be posted and nothing may reach the image, yet
// gRetryCount still drops from 3 to 0.
TEST_F(UsbReplies, ReportsOutsideTheBoundsAreIgnoredWithoutPopping)
{
    Bytes chunk = ChunkReply(3, 100);
    struct Bad {
        const char* name;
        Bytes bytes;
    };
    // Copies the good chunk and changes a single byte, so each case differs from a valid reply in
    // one field. As the case names show, byte 2 is LEN, byte 4 the module and byte 5 the offset.
    auto with = [&](int at, int v) {
        Bytes b = chunk;
        b[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(v);
        return b;
    };
    const Bad cases[] = {
        {"LEN below 4", with(2, 3)},
        {"data past the report", with(2, 62)},
        {"offset not a chunk of the module", with(5, 10)},
        {"offset past the record", [&] {
             // A 50-byte chunk taken from module 0 and relabelled as module 3 at offset 125, so
             // its data would run past the end of that record.
             Bytes b = ChunkReply(0, 0); // 50 bytes …
             b[4] = 3;
             b[5] = 125; // … at word 125 of a MIC record
             return b;
         }()},
        {"module without a record", with(4, 26)},
        {"system value too short", B({0xF5, 0xC0, 0x05, 0xB0, 0x1E, 0x02, 0x01, 0x00})},
        {"name too short", B({0xF5, 0xC0, 0x08, 0xB0, 0x1E, 0x00, 'a', 'b', 'c', 'd', 0})},
        {"system sub the unit has not", B({0xF5, 0xC0, 0x06, 0xB0, 0x1E, 0x07, 0x01, 0x00, 0})},
        {"status with LEN 14", B({0xF5, 0xC0, 0x0E, 0xB0, 0x30, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0})},
        {"F5 C1", B({0xF5, 0xC1, 0x06})},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        // Queue, spy messages and retry count are reset for each case, so leftovers from one case
        // cannot hide a failure in the next.
        m_cmd.ClearQueue();
        m_spy.m_msgs.clear();
        gRetryCount = 3;
        QueueSent(m_fb.BuildReadChunkFrame(3, 100));
        Hid(c.bytes);
        EXPECT_EQ(m_cmd.GetQueueCount(), 1);
        EXPECT_EQ(gRetryCount, 0) << "every report counts as an answer";
        EXPECT_TRUE(m_spy.m_msgs.empty());
        EXPECT_EQ(gDeviceParamImage.GetWord(3, 100), 0);
        EXPECT_EQ(gDeviceParamImage.m_wCurMode, 0);
    }
}

// Mode-name and system-value replies are interleaved between chunks of module 4 and must not
// disturb the half-assembled record. The values come from the fake unit: system sub 2 sets
// m_wCurMode to 2, sub 5 the lock password "1234".
TEST_F(UsbReplies, SystemFramesLeaveTheCollectedChunksAlone)
{
    // Half a MIC record, then a name and a value, then the rest of the record.
    for (int off = 0; off <= 50; off += 25) {
        QueueSent(m_fb.BuildReadChunkFrame(4, off));
        Hid(ChunkReply(4, off));
    }
    QueueSent(m_fb.BuildReadModeNameFrame(11));
    Hid(m_usb.Reply(FrameBytes(m_fb.BuildReadModeNameFrame(11))));
    QueueSent(m_fb.BuildReadSystemFrame(2));
    Hid(m_usb.Reply(FrameBytes(m_fb.BuildReadSystemFrame(2))));
    QueueSent(m_fb.BuildReadSystemFrame(5));
    Hid(m_usb.Reply(FrameBytes(m_fb.BuildReadSystemFrame(5))));
    for (int off = 75; off <= 100; off += 25) {
        QueueSent(m_fb.BuildReadChunkFrame(4, off));
        Hid(ChunkReply(4, off));
    }
    EXPECT_EQ(m_cmd.GetQueueCount(), 0);
    EXPECT_TRUE(RecordEquals(gDeviceParamImage, m_usb.m_image, 4));
    EXPECT_EQ(std::memcmp(gModeNames[11], "Mode 12", 7), 0);
    EXPECT_EQ(gDeviceParamImage.m_wCurMode, 2);
    EXPECT_EQ(std::memcmp(gDeviceParamImage.m_byLockPassword, "1234", 4), 0);
}

// Each row gives the state before (gDeviceAnswered, whether a disconnect is pending) and the EE
// code received. It then expects whether the request pops, the answered, ack and not-connected
// flags afterwards, and whether WM_DEVICE_DISCONNECTED is posted.
TEST_F(UsbReplies, Acknowledgements)
{
    struct Row {
        const char* name;
        int code;
        int answeredBefore;
        bool disconnect;
        bool pops;
        int answered, ack, notConnected;
        UINT message;
    };
    const Row rows[] = {
        {"EE CC answers the handshake", 0xCC, 0, false, true, 1, 1, 0, 0},
        {"a later EE CC pops nothing", 0xCC, 1, false, false, 1, 1, 0, 0},
        {"EE BB before the handshake: not connected", 0xBB, 0, false, true, 0, 0, 1, 0},
        {"EE BB acknowledges a write", 0xBB, 1, false, true, 1, 0, 0, 0},
        {"EE BB for the disconnect", 0xBB, 1, true, false, 1, 0, 0, WM_DEVICE_DISCONNECTED},
        {"EE DD: the unit is not connected", 0xDD, 1, false, true, 0, 0, 1, 0},
        {"EE AA only resets", 0xAA, 1, false, false, 1, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // ResetLinkState clears the flags the rows check, so each row starts from the same state.
        ResetLinkState();
        m_cmd.ClearQueue();
        m_spy.m_msgs.clear();
        gDeviceAnswered = r.answeredBefore;
        gDisconnectPending = r.disconnect;
        QueueSent(r.disconnect ? m_fb.BuildDisconnectFrame() : m_fb.BuildConnectFrame());
        // Partial F5 C0 bytes go through the serial/TCP path first; outside the disconnect row,
        // the EE report must bring the receive count back to 0.
        Net(B({0xF5, 0xC0})); // serial/TCP bytes an acknowledgement resets
        Hid(B({0xEE, r.code}));
        EXPECT_EQ(m_cmd.GetQueueCount(), r.pops ? 0 : 1);
        EXPECT_EQ(gDeviceAnswered, r.answered);
        EXPECT_EQ(gHidAckReceived, r.ack);
        EXPECT_EQ(gHidNotConnected, r.notConnected);
        EXPECT_EQ(m_spy.Count(WM_DEVICE_DISCONNECTED), r.message ? 1 : 0);
        if (!r.disconnect) {
            EXPECT_EQ(m_cmd.GetRxCount(), 0);
        }
    }
}

// Finishing module 25's record completes a pending upload once. A second pass with a mode recall
// also pending posts WM_MODE_LOADED instead and leaves gUploadPending set.
TEST_F(UsbReplies, CompletionAndStatusMessages)
{
    gUploadPending = 1;
    ReadRecord(25);
    EXPECT_EQ(gUploadPending, 0);
    EXPECT_EQ(m_spy.Count(WM_UPLOAD_DONE), 1);

    gModeRecallPending = 1;
    gUploadPending = 1;
    ReadRecord(25);
    EXPECT_EQ(m_spy.Count(WM_MODE_LOADED), 1);
    EXPECT_EQ(gUploadPending, 1) << "a recall leaves a pending upload alone";

    // A pending hide-mode recall completes on record 24, not on record 23.
    gHideModeRecallPending = 1;
    ReadRecord(23);
    EXPECT_EQ(m_spy.Count(WM_HIDE_MODE_LOADED), 0);
    ReadRecord(24);
    EXPECT_EQ(m_spy.Count(WM_HIDE_MODE_LOADED), 1);

    // A hide system read of sub 34 is expected to post WM_DEVICE_ONLINE.
    QueueSent(m_fb.BuildReadHideSystemFrame(34));
    Hid(m_usb.Reply(FrameBytes(m_fb.BuildReadHideSystemFrame(34))));
    EXPECT_EQ(m_spy.Count(WM_DEVICE_ONLINE), 1);

    // The key value set on the fake unit, 12, must come back as the wParam of
    // WM_KEY_CONTROL_VALUE.
    m_usb.m_byKeyValue = 12;
    QueueSent(m_fb.BuildFrame9(0xB0, 0x1E, 0x10, 0x30));
    Hid(m_usb.Reply(FrameBytes(m_fb.BuildFrame9(0xB0, 0x1E, 0x10, 0x30))));
    ASSERT_EQ(m_spy.Count(WM_KEY_CONTROL_VALUE), 1);
    EXPECT_EQ(m_spy.m_msgs.back().wParam, 12u);
    EXPECT_EQ(m_cmd.GetQueueCount(), 0);
}

// After a full read of module 8, word 30 is edited and a write for it is added with Enqueue. A
// late duplicate of chunk 50 and an EE BB follow; the test expects word 30 to keep 77 and the
// write to stay queued.
TEST_F(UsbReplies, ChunkForAnUnsentRequestIsIgnored)
{
    ReadRecord(8);
    gDeviceParamImage.SetWord(8, 30, 77); // an edit after the read
    m_cmd.Enqueue(m_fb.BuildFrame9(0xB7, 8, 30, 77));
    Hid(ChunkReply(8, 50)); // a late duplicate of the last chunk
    Hid(B({0xEE, 0xBB}));
    EXPECT_EQ(m_cmd.GetQueueCount(), 1);
    EXPECT_EQ(gDeviceParamImage.GetWord(8, 30), 77);
}
