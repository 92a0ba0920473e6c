#include "model/audiomusicdata.h"

#include "model/datadefine.h"

namespace {
const SModuleWord kWords[] = {
    {"In1Volume", 0},   {"In2Volume", 1},        {"OptiVolume", 2},
    {"BluetoothVolume", 93}, {"UsbVolume", 94},  {"KeyControl", 3},
    {"Link", 8},        {"EqBypass", 9},         {"ManualMode", 85},
    {"Scene", 86},      {"Word87", 87},          {"InputSelect", 88},
    {"MainOutLink", 89}, {"AroundLink", 90},     {"ToMainOutHPFType", 91},
    {"ToMainOutHPFFreq", 92},
};
static_assert(std::size(kWords) == CAudioMusicData::SlotCount);
// 15 peaking bands from word 10, crossover at words 4..7.
const SModuleEqPart kEq[] = {
    {.m_nKind = kEqMusic, .m_nBandCount = CAudioMusicData::kPeakingBands + 2, .m_bXover = true,
     .m_nXoverWord = 4, .m_nFirstBandWord = 10, .m_nBandStride = 5},
};
constexpr int kXoverRecord = 0;   // both channels keep their crossover in record 0
} // namespace

constinit const SModuleLayout CAudioMusicData::kLayout = {0, 2, kWords, kEq, {}};

CAudioMusicData::CAudioMusicData(int nChannel) : CAudioModuleData(kLayout, nChannel)
{
    InitWord(ManualMode, 1);
}

void CAudioMusicData::CopyFrom(const CAudioMusicData* pOther)
{
    if (pOther && pOther != this)
        CopyEqFrom(*pOther);
}

void CAudioMusicData::LoadFromImage(const CDeviceParamImage& image)
{
    const std::uint16_t* own = image.Record(GetModuleId());
    if (GetChannelIndex() == 0) {
        // The members keep the unit's raw words; the pages take the published
        // copies as switches, so those are 0 or 1 whatever the unit sent. The
        // scene is published as it came: one outside 0..1 counts as scene 0
        // where channels are worked out from it.
        const auto flag = [own](int w) { return own[w] != 0 ? 1 : 0; };
        gManualMode = flag(85);
        gSceneMode = static_cast<std::int16_t>(own[86]);
        gMusicLink = flag(8);
        gMainOutLink = flag(89);
        gAroundLink = flag(90);
        LoadOwnWords(own);
    }
    LoadPeakingBands(0, own);
    LoadXover(0, image.Record(kXoverRecord));
}

void CAudioMusicData::StoreToImage(CDeviceParamImage& image) const
{
    std::uint16_t* own = image.Record(GetModuleId());
    StoreOwnWords(own);
    StorePeakingBands(0, own);
    StoreXover(0, image.Record(kXoverRecord));
}
