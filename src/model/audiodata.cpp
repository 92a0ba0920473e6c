#include "model/audiodata.h"

#include <cmath>
#include <cstring>

#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/filter.h"

namespace {
// Field offsets of a band's 68-byte mode-file record.
constexpr std::size_t kRecPEQ = 0;       // int32: 1 parametric band, 0 crossover side
constexpr std::size_t kRecType = 4;      // int16 × 5: type, freq, gain, Q, slope indexes
constexpr std::size_t kRecFreqD = 14;    // double × 3: frequency, Q, gain
constexpr std::size_t kRecXFreqD = 52;   // double: crossover frequency
static_assert(CFilter::kRecordSize == 68);

std::int16_t Int16At(const std::uint8_t* p, std::size_t at)
{
    return static_cast<std::int16_t>(p[at] | (p[at + 1] << 8));
}

std::int32_t Int32At(const std::uint8_t* p, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | p[at + static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(v);
}

double DoubleAt(const std::uint8_t* p, std::size_t at)
{
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[at + static_cast<std::size_t>(i)];
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

enum class EBandPlace { Peaking, HighPass, LowPass };

// A record of the right kind for its place, with values the band math can
// take. The indexes are taken as they come: the unit may send words outside
// the value tables, the model keeps them as sent, and every lookup holds
// them inside its table, so a file written from such a model reads back.
bool IsValidBandRecord(const std::uint8_t* rec, EBandPlace place)
{
    const std::int32_t bPEQ = Int32At(rec, kRecPEQ);
    const int type = Int16At(rec, kRecType);
    switch (place) {
    case EBandPlace::Peaking:
        if (bPEQ != 1)
            return false;
        break;
    case EBandPlace::HighPass:
        if (bPEQ != 0 || type != kFilterHighPass)
            return false;
        break;
    case EBandPlace::LowPass:
        if (bPEQ != 0 || type != kFilterLowPass)
            return false;
        break;
    }
    const double dFreq = DoubleAt(rec, kRecFreqD);
    const double dQ = DoubleAt(rec, kRecFreqD + 8);
    const double dGain = DoubleAt(rec, kRecFreqD + 16);
    const double dXFreq = DoubleAt(rec, kRecXFreqD);
    return std::isfinite(dFreq) && std::isfinite(dQ) && std::isfinite(dGain) && std::isfinite(dXFreq) && dQ > 0.0;
}

int ArchivedWordBytes(const SModuleLayout& layout)
{
    int n = 0;
    for (const auto& w : layout.m_words)
        n += w.m_bInArchive ? 2 : 0;
    return n;
}
} // namespace

CAudioData::CAudioData() : CFrameBuilder(gDeviceParamImage)
{
    m_pScanOrder = {
        GetMusicData(0),    GetMusicData(1),    &m_dataDynamicEQ,   GetMICData(0),      GetMICData(1),
        GetEchoData(0),     GetEchoData(1),     &m_dataReverb,      GetMainOutData(0),  GetMainOutData(1),
        GetMainOutData(2),  GetMainOutData(3),  GetAroundData(0),   GetAroundData(1),   GetAroundData(2),
        GetAroundData(3),   GetCenData(0),      GetCenData(1),      GetSubData(0),      GetSubData(1),
        &m_dataRecordScore, &m_dataSoundEnhance, &m_dataHideMusic,  GetHideMICData(0),  GetHideMICData(1),
        &m_dataVolSetting,
    };
    m_pModeFileOrder = {
        GetMusicData(0),    GetMusicData(1),    &m_dataDynamicEQ,   GetMICData(0),      GetMICData(1),
        GetEchoData(0),     GetEchoData(1),     &m_dataReverb,      GetMainOutData(0),  GetMainOutData(1),
        GetMainOutData(2),  GetMainOutData(3),  GetAroundData(0),   GetAroundData(1),   GetAroundData(2),
        GetAroundData(3),   GetCenData(0),      GetCenData(1),      GetSubData(0),      GetSubData(1),
        &m_dataRecordScore, &m_dataSoundEnhance, &m_dataVolSetting,
    };
    m_pHiddenFileOrder = {&m_dataHideMusic, GetHideMICData(0), GetHideMICData(1)};

    for (int i = 0; i < kModuleObjects; ++i) {
        m_nFirstBand[static_cast<std::size_t>(i)] = static_cast<int>(m_pBands.size());
        CAudioModuleData& m = *m_pScanOrder[static_cast<std::size_t>(i)];
        for (int part = 0; part < m.GetEqPartCount(); ++part)
            for (int b = 0; b < m.GetEqPart(part).GetFilterCount(); ++b)
                m_pBands.push_back(m.GetEqPart(part).GetFilter(b));
    }
    m_nFirstBand[kModuleObjects] = static_cast<int>(m_pBands.size());
}

CAudioData::~CAudioData() = default;

// ---- image

void CAudioData::LoadFromImage(const CDeviceParamImage& image)
{
    for (CAudioModuleData* p : m_pScanOrder)
        p->LoadFromImage(image);
    m_dataSystem.LoadFromImage(image);
}

void CAudioData::StoreToImage(CDeviceParamImage& image)
{
    // Music 0 before music 1: record 0's crossover ends as channel 1's.
    for (CAudioModuleData* p : m_pScanOrder)
        p->StoreToImage(image);
    // The sound-enhance limits stored are the unit's, whatever a mode file
    // said; the model takes them back so every page holds gains by them.
    m_dataSoundEnhance.LoadLimitsFromImage(image);
}

void CAudioData::StoreUploadToImage(CDeviceParamImage& image)
{
    StoreToImage(image);
    // The bands' gains are held by the unit's limits as the pages would hold
    // them: a file's gain past them is stored again held, before any record
    // is sent.
    if (m_dataSoundEnhance.HoldGainsToLimits())
        m_dataSoundEnhance.StoreToImage(image);
}

void CAudioData::LoadHiddenFromImage(const CDeviceParamImage& image)
{
    for (CAudioModuleData* p : m_pHiddenFileOrder)
        p->LoadFromImage(image);
}

void CAudioData::StoreHiddenToImage(CDeviceParamImage& image)
{
    for (CAudioModuleData* p : m_pHiddenFileOrder)
        p->StoreToImage(image);
}

void CAudioData::SetAllDirty(bool bDirty)
{
    for (CAudioModuleData* p : m_pScanOrder)
        p->SetAllDirty(bDirty);
    m_dataSystem.SetAllDirty(bDirty);
}

void CAudioData::SetCurveRect(const CRect& rcPlot)
{
    // A plot too small to draw in is ignored here as by every curve: the
    // size kept is the one the curves were last laid out for.
    if (rcPlot.Width() < 3 || rcPlot.Height() < 1)
        return;
    m_nCurveHeight = rcPlot.Height();
    m_nCurveWidth = rcPlot.Width();
    for (CAudioModuleData* p : m_pScanOrder)
        p->SetCurveRect(rcPlot);
}

// ---- changed-parameter scan

CFrame CAudioData::NextDirtyFrame()
{
    std::uint8_t sub = 0;
    std::uint16_t value = 0;
    for (int i = 0; i < kModuleObjects; ++i) {
        CAudioModuleData* p = m_pScanOrder[static_cast<std::size_t>(i)];
        if (MayBeDirty(i) && p->TakeNextDirty(sub, value))
            return BuildFrame9(frame::kCmdWrite, static_cast<std::uint8_t>(p->GetModuleId()), sub, value);
    }
    return NextSystemFrame();
}

bool CAudioData::MayBeDirty(int i) const
{
    const CAudioModuleData& m = *m_pScanOrder[static_cast<std::size_t>(i)];
    for (int s = 0; s < m.GetWordCount(); ++s)
        if (m.IsWordDirty(s))
            return true;
    const auto first = static_cast<std::size_t>(m_nFirstBand[static_cast<std::size_t>(i)]);
    const auto end = static_cast<std::size_t>(m_nFirstBand[static_cast<std::size_t>(i) + 1]);
    for (std::size_t b = first; b < end; ++b)
        if (m_pBands[b]->IsAnyDirty())
            return true;
    return false;
}

CFrame CAudioData::NextSystemFrame()
{
    CAudioSystemData& s = m_dataSystem;
    const auto module = static_cast<std::uint8_t>(frame::kModuleSystem + s.GetChannelIndex());
    if (s.IsCurModeDirty()) {
        // The recall itself is queued by the main window.
        s.SetCurModeDirty(false);
        return {};
    }
    if (s.IsSaveModeDirty()) {
        s.SetSaveModeDirty(false);
        return BuildSystemBlock(frame::kCmdWrite, frame::kSystemBlockSaveMode, s.GetSaveMode());
    }
    if (s.IsLRLinkDirty()) {
        s.SetLRLinkDirty(false);
        return BuildFrame9(frame::kCmdWrite, module, image::SubLRLink, static_cast<std::uint16_t>(s.GetLRLink()));
    }
    if (s.IsPanelLockDirty()) {
        s.SetPanelLockDirty(false);
        return BuildFrame9(frame::kCmdWrite, module, image::SubPanelLock, static_cast<std::uint16_t>(s.GetPanelLock()));
    }
    if (s.IsLockPasswordDirty()) {
        s.SetLockPasswordDirty(false);
        return BuildSystemBlock(frame::kCmdWrite, frame::kSystemBlockPassword, 0);
    }
    if (s.IsHideSaveModeDirty()) {
        s.SetHideSaveModeDirty(false);
        return BuildSystemBlock(frame::kCmdWrite, frame::kSystemBlockHideSaveMode, s.GetHideSaveMode());
    }
    return {};
}

// ---- mode files

template <std::size_t N>
bool CAudioData::IsValidFile(const std::array<CAudioModuleData*, N>& objects, const std::uint8_t* data,
                             std::size_t size)
{
    std::size_t at = 0;
    for (const CAudioModuleData* p : objects) {
        const SModuleLayout& layout = p->GetLayout();
        at += static_cast<std::size_t>(ArchivedWordBytes(layout));   // own words: any value is a value
        for (const SModuleEqPart& part : layout.m_eqParts) {
            for (int i = 0; i < part.m_nBandCount; ++i) {
                if (at + CFilter::kRecordSize > size)
                    return false;
                EBandPlace place = EBandPlace::Peaking;
                if (part.m_bXover && i == part.m_nBandCount - 2)
                    place = EBandPlace::HighPass;
                else if (part.m_bXover && i == part.m_nBandCount - 1)
                    place = EBandPlace::LowPass;
                if (!IsValidBandRecord(data + at, place))
                    return false;
                at += CFilter::kRecordSize;
            }
        }
    }
    return at == size;
}

template <std::size_t N>
bool CAudioData::ReadFile(const std::array<CAudioModuleData*, N>& objects, CByteReader& ar, std::size_t size)
{
    if (ar.Remaining() != size)
        return false;
    // The reader gives no view of its bytes, so take a copy; files are small.
    std::vector<std::uint8_t> bytes(size);
    CByteReader scan = ar;
    if (!scan.ReadBytes(bytes.data(), size) || !IsValidFile(objects, bytes.data(), size))
        return false;
    // Every part is there and valid: the reads below cannot fail half way.
    CByteReader in(bytes.data(), bytes.size());
    bool ok = true;
    for (CAudioModuleData* p : objects)
        ok = p->Serialize(in) && ok;
    ar.Skip(size);
    return ok && in.AtEnd();
}

void CAudioData::Serialize(CByteWriter& ar)
{
    for (CAudioModuleData* p : m_pModeFileOrder)
        p->Serialize(ar);
}

bool CAudioData::Serialize(CByteReader& ar)
{
    return ReadFile(m_pModeFileOrder, ar, kModeFileSize);
}

void CAudioData::SerializeHidden(CByteWriter& ar)
{
    for (CAudioModuleData* p : m_pHiddenFileOrder)
        p->Serialize(ar);
}

bool CAudioData::SerializeHidden(CByteReader& ar)
{
    return ReadFile(m_pHiddenFileOrder, ar, kHiddenFileSize);
}
