#include <gtest/gtest.h>

#include <vector>

#include "model/audiodata.h"
#include "model/datadefine.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"

// The changed-parameter scan over the whole model: one frame per call, the
// first changed word in the unit's module order, its flag cleared.
namespace {
std::vector<std::uint8_t> Frame9(int module, int sub, int value)
{
    const auto lo = static_cast<std::uint8_t>(value & 0xFF);
    const auto hi = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    const auto chk = static_cast<std::uint8_t>(0xF5 + 0xB7 + module + sub + lo + hi);
    return {0xF5, 0xC0, 0x06, 0xB7, static_cast<std::uint8_t>(module), static_cast<std::uint8_t>(sub), lo, hi, chk};
}

class Scan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gDeviceParamImage.Clear();
        ResetModelGlobals();
        ResetSystemGlobals();
        m_data = std::make_unique<CAudioData>();
        m_data->SetAllDirty(false);
    }

    // (module, sub) of every frame the scan gives until it has nothing left;
    // a call that consumes a flag without a frame counts as -1.
    std::vector<std::pair<int, int>> Drain()
    {
        std::vector<std::pair<int, int>> out;
        for (int guard = 0; guard < 5000; ++guard) {
            const CFrame f = m_data->NextDirtyFrame();
            if (f.IsEmpty()) {
                if (!AnyDirty())
                    break;
                out.emplace_back(-1, -1);
                continue;
            }
            out.emplace_back(f[4], f[5]);
        }
        return out;
    }

    bool AnyDirty()
    {
        const CAudioSystemData& s = m_data->m_dataSystem;
        return s.IsCurModeDirty() || s.IsSaveModeDirty() || s.IsLRLinkDirty() || s.IsPanelLockDirty()
               || s.IsLockPasswordDirty() || s.IsHideSaveModeDirty();
    }

    std::unique_ptr<CAudioData> m_data;
};
} // namespace

TEST_F(Scan, NothingChangedGivesNoFrameEveryTime)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_data->NextDirtyFrame().IsEmpty());
}

TEST_F(Scan, OneChangedWordGivesExactlyItsFrameOnce)
{
    m_data->GetAroundData(2)->SetDelay(250);   // module 14, word 10
    EXPECT_EQ(m_data->NextDirtyFrame().GetBytes(), Frame9(14, 10, 250));
    EXPECT_TRUE(m_data->NextDirtyFrame().IsEmpty());

    // Several edits before the scan: one frame with the last value.
    m_data->m_dataVolSetting.SetMicVolume(3);
    m_data->m_dataVolSetting.SetMicVolume(0x123);
    EXPECT_EQ(m_data->NextDirtyFrame().GetBytes(), Frame9(25, 0, 0x123));
    EXPECT_TRUE(m_data->NextDirtyFrame().IsEmpty());
}

TEST_F(Scan, BandWordsTravelWithTheImageValueAndTheUnitsSub)
{
    m_data->GetMusicData(1)->GetFilter(0)->SetGainIndex(130);
    gDeviceParamImage.Record(1)[12] = 131;   // the image is what goes out
    EXPECT_EQ(m_data->NextDirtyFrame().GetBytes(), Frame9(1, 2, 131));
    m_data->GetMusicData(0)->GetFilter(0)->SetGainIndex(140);
    EXPECT_EQ(m_data->NextDirtyFrame().GetBytes(), Frame9(0, 12, 140));

    m_data->m_dataDynamicEQ.GetFilter(1)->SetFreqIndex(200);
    m_data->m_dataDynamicEQ.SetThreshold(40, 1);
    EXPECT_EQ(m_data->NextDirtyFrame().GetBytes(), Frame9(2, 17, 40));
    EXPECT_EQ(m_data->NextDirtyFrame().GetBytes(), Frame9(2, 13, 200));

    // Channel 1's bypass stays on the PC; channel 0's goes out.
    m_data->GetMusicData(1)->SetEqBypass(1);
    m_data->GetMusicData(0)->SetEqBypass(1);
    EXPECT_EQ(m_data->NextDirtyFrame().GetBytes(), Frame9(0, 9, 1));
    EXPECT_TRUE(m_data->NextDirtyFrame().IsEmpty());
}

TEST_F(Scan, ModulesGoInTheUnitsOrderWhateverTheOrderOfEdits)
{
    CAudioData& d = *m_data;
    d.m_dataSystem.SetHideSaveMode(3);
    d.m_dataSystem.SetLRLink(0);
    d.m_dataVolSetting.SetWord10(1);
    d.GetHideMICData(1)->GetFilter(4)->SetSlopeIndex(2);
    d.m_dataHideMusic.GetFilter(0)->SetGainIndex(1);
    d.m_dataSoundEnhance.SetMicTrebleMaxDecay(50);
    d.m_dataRecordScore.GetFilter(0)->SetGainIndex(1);
    d.GetSubData(1)->GetFilter(0)->SetGainIndex(1);
    d.GetCenData(0)->GetFilter(0)->SetGainIndex(1);
    d.GetAroundData(3)->GetFilter(0)->SetGainIndex(1);
    d.GetMainOutData(0)->GetFilter(0)->SetGainIndex(1);
    d.m_dataReverb.SetEqBypass(1);
    d.GetEchoData(1)->SetRepeat(1);
    d.GetMICData(0)->SetLink(1);
    d.m_dataDynamicEQ.SetWorkType(1, 2);
    d.GetMusicData(0)->SetUsbVolume(1);
    d.GetMusicData(0)->SetIn1Volume(1);

    const std::vector<std::pair<int, int>> expect = {
        {0, 0}, {0, 94}, {2, 21}, {3, 13}, {6, 6}, {7, 10}, {8, 23}, {15, 23}, {16, 23}, {19, 23}, {20, 19},
        {21, 42}, {22, 3}, {24, 25}, {25, 10}, {0x1E, 3}, {0x1E, 0x21},
    };
    EXPECT_EQ(Drain(), expect);
}

TEST_F(Scan, EverythingChangedVisitsEachScannedWordOnceInOrder)
{
    m_data->SetAllDirty(true);
    const std::vector<std::pair<int, int>> sent = Drain();

    // Words per module as the unit knows them (music 1: its 75 EQ words;
    // dynamic EQ: not word 0; sound enhance: no current-gain words).
    const int perModule[26] = {95, 75, 30, 115, 115, 49, 49, 46, 71, 71, 71, 71, 71,
                               71, 71, 71, 71, 71, 71, 71, 32, 43, 26, 26, 26, 11};
    std::vector<int> counts(26, 0);
    int prevModule = 0, prevSub = -1;
    std::size_t i = 0;
    for (; i < sent.size() && sent[i].first >= 0 && sent[i].first < 26; ++i) {
        const auto [module, sub] = sent[i];
        ++counts[static_cast<std::size_t>(module)];
        ASSERT_GE(module, prevModule) << i;
        if (module == prevModule && module != 2) {   // the dynamic EQ interleaves by band
            ASSERT_GT(sub, prevSub) << i;
        }
        prevModule = module;
        prevSub = sub;
    }
    EXPECT_EQ(counts, std::vector<int>(std::begin(perModule), std::end(perModule)));

    // Then the system values: CurMode (consumed, no frame), the save-mode
    // block, LRLink, PanelLock, the password block, the hidden save-mode block.
    const std::vector<std::pair<int, int>> system(sent.begin() + static_cast<std::ptrdiff_t>(i), sent.end());
    EXPECT_EQ(system, (std::vector<std::pair<int, int>>{{-1, -1}, {0x1E, 1}, {0x1E, 3}, {0x1E, 4}, {0x1E, 5}, {0x1E, 0x21}}));
    EXPECT_TRUE(m_data->NextDirtyFrame().IsEmpty());
}

TEST_F(Scan, SystemValuesBecomeTheirFramesAndBlocks)
{
    CAudioSystemData& s = m_data->m_dataSystem;
    s.SetCurMode(4);
    s.SetPanelLock(1);
    EXPECT_TRUE(m_data->NextDirtyFrame().IsEmpty()) << "a CurMode change consumes one call";
    EXPECT_EQ(m_data->NextDirtyFrame().GetBytes(), (std::vector<std::uint8_t>{0xF5, 0xC0, 0x06, 0xB7, 0x1E, 0x04, 0x01, 0x00,
                                                                              static_cast<std::uint8_t>(0xF5 + 0xB7 + 0x1E + 4 + 1)}));

    gDeviceParamImage.SetModeName(6, "Party", 5);
    s.SetSaveMode(6);
    const CFrame block = m_data->NextDirtyFrame();
    ASSERT_EQ(block.GetLength(), 29);
    EXPECT_EQ(block[5], 1);
    EXPECT_EQ(block[6], 6);
    EXPECT_EQ(block[8], 'P');

    s.SetHideSaveMode(16);   // no such mode: the flag goes, nothing is sent
    EXPECT_TRUE(m_data->NextDirtyFrame().IsEmpty());
    EXPECT_FALSE(s.IsHideSaveModeDirty());
    EXPECT_TRUE(m_data->NextDirtyFrame().IsEmpty());
}
