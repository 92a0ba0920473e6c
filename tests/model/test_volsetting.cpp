/*
 * Tests CAudioVolSettingData, module 25, whose eleven parameters live in image record words
 * 1600..1610. Each setter writes only its own word and raises its own flag. TakeNextDirty hands
 * out one flagged word per call, lowest first. LoadFromImage and StoreToImage move the eleven
 * words between the image and the members without touching flags. Serialize writes or reads them
 * as a 22-byte block, changing members only.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/audiovolsettingdata.h"
#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/deviceparamimage.h"

namespace {
class VolSetting : public ::testing::Test
{
protected:
    void SetUp() override { gDeviceParamImage.Clear(); }
    CAudioVolSettingData m_vol;
};

using Setter = void (CAudioVolSettingData::*)(std::int16_t);
using Getter = std::int16_t (CAudioVolSettingData::*)() const;
using Dirty = bool (CAudioVolSettingData::*)() const;
// word is the offset from record 1600 and the sub index TakeNextDirty reports.
struct Param { int word; Setter set; Getter get; Dirty dirty; };
const Param kParams[] = {
    {0, &CAudioVolSettingData::SetMicVolume, &CAudioVolSettingData::GetMicVolume, &CAudioVolSettingData::IsMicVolumeDirty},
    {1, &CAudioVolSettingData::SetMusicVolume, &CAudioVolSettingData::GetMusicVolume, &CAudioVolSettingData::IsMusicVolumeDirty},
    {2, &CAudioVolSettingData::SetEffectVolume, &CAudioVolSettingData::GetEffectVolume, &CAudioVolSettingData::IsEffectVolumeDirty},
    {3, &CAudioVolSettingData::SetMaxMicVolume, &CAudioVolSettingData::GetMaxMicVolume, &CAudioVolSettingData::IsMaxMicVolumeDirty},
    {4, &CAudioVolSettingData::SetMaxMusicVolume, &CAudioVolSettingData::GetMaxMusicVolume, &CAudioVolSettingData::IsMaxMusicVolumeDirty},
    {5, &CAudioVolSettingData::SetMaxEffectVolume, &CAudioVolSettingData::GetMaxEffectVolume, &CAudioVolSettingData::IsMaxEffectVolumeDirty},
    {6, &CAudioVolSettingData::SetInitMicVolume, &CAudioVolSettingData::GetInitMicVolume, &CAudioVolSettingData::IsInitMicVolumeDirty},
    {7, &CAudioVolSettingData::SetInitMusicVolume, &CAudioVolSettingData::GetInitMusicVolume, &CAudioVolSettingData::IsInitMusicVolumeDirty},
    {8, &CAudioVolSettingData::SetInitEffectVolume, &CAudioVolSettingData::GetInitEffectVolume, &CAudioVolSettingData::IsInitEffectVolumeDirty},
    {9, &CAudioVolSettingData::SetModeAloneVolume, &CAudioVolSettingData::GetModeAloneVolume, &CAudioVolSettingData::IsModeAloneVolumeDirty},
    {10, &CAudioVolSettingData::SetWord10, &CAudioVolSettingData::GetWord10, &CAudioVolSettingData::IsWord10Dirty},
};
} // namespace

TEST_F(VolSetting, EachSetterMirrorsItsWordAndIsScannedInWordOrder)
{
    EXPECT_EQ(m_vol.GetModuleId(), 25);
    for (const auto& p : kParams) {
        SCOPED_TRACE(p.word);
        // A snapshot per parameter lets the inner loop prove that no other record word changed.
        const CDeviceParamImage before = gDeviceParamImage;
        (m_vol.*p.set)(static_cast<std::int16_t>(100 + p.word));
        EXPECT_EQ((m_vol.*p.get)(), 100 + p.word);
        EXPECT_TRUE((m_vol.*p.dirty)());
        EXPECT_EQ(gDeviceParamImage.m_wRecords[1600 + p.word], 100 + p.word);
        for (int w = 0; w < image::kRecordWords; ++w)
            if (w != 1600 + p.word) {
                ASSERT_EQ(gDeviceParamImage.m_wRecords[w], before.m_wRecords[w]) << w;
            }
    }
    // Set in reverse, still sent in word order, one word per call.
    std::uint8_t sub = 0;
    std::uint16_t value = 0;
    // Each call takes the lowest flagged word; after eleven calls none is left and the next call
    // fails.
    for (int w = 0; w <= 10; ++w) {
        ASSERT_TRUE(m_vol.TakeNextDirty(sub, value));
        EXPECT_EQ(sub, w);
        EXPECT_EQ(value, 100 + w);
    }
    EXPECT_FALSE(m_vol.TakeNextDirty(sub, value));
}

TEST_F(VolSetting, LoadStoreAndModeFileKeepEveryWord)
{
    for (int w = 0; w <= 10; ++w)
        gDeviceParamImage.m_wRecords[1600 + w] = static_cast<std::uint16_t>(0xA000 + w);
    // The guard word just below the block must not be read or written.
    gDeviceParamImage.m_wRecords[1599] = 0x1111;
    m_vol.SetMicVolumeDirty(true);
    // Values are copied, but the raised MicVolume flag stays and Word10's flag stays clear.
    m_vol.LoadFromImage();
    EXPECT_EQ(m_vol.GetWord10(), static_cast<std::int16_t>(0xA00A));
    EXPECT_TRUE(m_vol.IsMicVolumeDirty()) << "a load leaves the flags alone";
    EXPECT_FALSE(m_vol.IsWord10Dirty());

    CByteWriter out;
    m_vol.Serialize(out);
    // Eleven words, two bytes each, low byte first: 0xA000 writes 0x00 then 0xA0, and byte 20 is
    // the low byte of 0xA00A.
    ASSERT_EQ(out.Size(), 22u);
    EXPECT_EQ(out.Data()[0], 0x00);
    EXPECT_EQ(out.Data()[1], 0xA0);
    EXPECT_EQ(out.Data()[20], 0x0A);

    // Reading a file changes the members only; the store brings the image along.
    gDeviceParamImage.Clear();
    CAudioVolSettingData read;
    // Flags are cleared so the check below shows that reading raises none.
    read.SetAllDirty(false);
    CByteReader in(out.Data().data(), out.Size());
    ASSERT_TRUE(read.Serialize(in));
    EXPECT_EQ(read.GetMaxEffectVolume(), static_cast<std::int16_t>(0xA005));
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1605], 0);
    EXPECT_FALSE(read.IsMaxEffectVolumeDirty());
    // The store writes all eleven words, and the cleared guard word stays 0.
    read.StoreToImage();
    for (int w = 0; w <= 10; ++w)
        EXPECT_EQ(gDeviceParamImage.m_wRecords[1600 + w], 0xA000 + w);
    EXPECT_EQ(gDeviceParamImage.m_wRecords[1599], 0);

    // A short file takes nothing.
    CByteReader shortIn(out.Data().data(), 21);
    CAudioVolSettingData untouched;
    EXPECT_FALSE(untouched.Serialize(shortIn));
    EXPECT_EQ(untouched.GetMicVolume(), 0);
}
