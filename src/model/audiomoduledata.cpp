/*
 * Implements the table-driven module record shared by the module classes: one SModuleLayout
 * describes a channel's own words and band sets, and every operation here reads it. The
 * constructor turns the layout into an owner map, one entry per record word naming the own slot,
 * band field or crossover field behind it, and builds one CModuleEq per EQ part in part order.
 * Setters keep the member, its word in gDeviceParamImage and a changed flag together; load and
 * store copy between a record and the members and bands; Serialize writes or reads the mode-file
 * part. TakeNextDirty walks the owner map to hand out changed words one at a time, reading band
 * and crossover values from gDeviceParamImage, so that image must be current when it runs.
 */
#include "model/audiomoduledata.h"

#include <cassert>
#include <cstring>

#include "model/bytereader.h"
#include "model/bytewriter.h"
#include "model/eq.h"
#include "model/filter.h"

namespace {
// A peaking band takes five consecutive words (type, freq, gain, Q, slope, the order IsOwnerDirty
// checks); a crossover block takes four: HP type, HP freq, LP type, LP freq.
constexpr int kBandWords = 5;
constexpr int kXoverWords = 4;

// Module 1 on the unit holds only the right music channel's EQ words 10..84;
// they travel with sub = word − 10 and the rest of that record never leaves
// the PC. Every other record travels whole, sub = word.
bool WireSub(int module, int word, std::uint8_t& sub)
{
    // For module 1 only words inside its EQ range go out; with that range starting at word 10,
    // word 12 travels as sub 2, while a word below it returns false, so the scan skips it and
    // never clears its flag.
    if (module == 1) {
        const int first = image::kMusicRightFirstEqWord;
        if (word < first || word >= first + image::kMusicRightEqWords)
            return false;
        sub = static_cast<std::uint8_t>(word - first);
        return true;
    }
    // Every other module sends the record word itself as the sub.
    sub = static_cast<std::uint8_t>(word);
    return true;
}
} // namespace

bool CAudioModuleData::IsValidLayout(const SModuleLayout& layout)
{
    const int first = layout.m_nFirstModule;
    const int last = first + layout.m_nChannels - 1;
    // One layout serves every channel, so each channel's module id must exist and all of them must
    // share one record length.
    if (layout.m_nChannels < 1 || !image::IsModule(first) || !image::IsModule(last))
        return false;
    const int len = image::kWordCount[first];
    for (int m = first; m <= last; ++m)
        if (image::kWordCount[m] != len)
            return false;
    // Slots index the fixed kMaxWords arrays m_nWords and m_bDirty, so more words would not fit
    // them.
    if (layout.m_words.size() > static_cast<std::size_t>(kMaxWords))
        return false;

    // claims counts the owners of each record word; claim fails for a word outside the record or
    // one already claimed, so an own word at 4 and a crossover block starting at 4 reject the
    // layout.
    std::vector<int> claims(static_cast<std::size_t>(len), 0);
    auto claim = [&](int word) {
        if (word < 0 || word >= len)
            return false;
        return ++claims[static_cast<std::size_t>(word)] == 1;
    };
    // A word of −1 has no place in the record and claims nothing.
    for (const auto& w : layout.m_words)
        if (w.m_nWord != -1 && !claim(w.m_nWord))
            return false;
    for (const auto& p : layout.m_eqParts) {
        // A part cannot have fewer bands than its two crossover sides, and m_bXover must agree
        // with whether a crossover word is given.
        if (p.PeakingBands() < 0 || p.m_bXover != (p.m_nXoverWord >= 0))
            return false;
        // A stride under five would make neighbouring bands overlap; with a single band the stride
        // is never used, so any value passes.
        if (p.m_nBandStride < kBandWords && p.PeakingBands() > 1)
            return false;
        // Band b claims words first + stride·b through four past that; for the music layout (first
        // 10, stride 5) band 14 claims words 80..84.
        for (int b = 0; b < p.PeakingBands(); ++b)
            for (int k = 0; k < kBandWords; ++k)
                if (!claim(p.m_nFirstBandWord + p.m_nBandStride * b + k))
                    return false;
        if (p.m_bXover)
            for (int k = 0; k < kXoverWords; ++k)
                if (!claim(p.m_nXoverWord + k))
                    return false;
    }
    // An empty scan order means ascending; otherwise each listed word must lie in the record and
    // appear once, since seen[word]++ yields nonzero on a repeat. Words left out are never
    // scanned.
    if (!layout.m_scanOrder.empty()) {
        std::vector<int> seen(static_cast<std::size_t>(len), 0);
        for (int word : layout.m_scanOrder)
            if (word < 0 || word >= len || seen[static_cast<std::size_t>(word)]++)
                return false;
    }
    return true;
}

CAudioModuleData::CAudioModuleData(const SModuleLayout& layout, int nChannel)
    : m_layout(layout), m_nChannel(nChannel)
{
    // Checked only in debug builds; a release build builds whatever layout it is given.
    assert(IsValidLayout(layout));
    assert(nChannel >= 0 && nChannel < layout.m_nChannels);

    // One owner entry per record word, each None until claimed below; the layout check ensures no
    // entry is written twice.
    m_owners.resize(static_cast<std::size_t>(GetRecordLength()));
    for (int s = 0; s < GetWordCount(); ++s) {
        const int word = m_layout.m_words[static_cast<std::size_t>(s)].m_nWord;
        if (word >= 0)
            m_owners[static_cast<std::size_t>(word)] = {SOwner::Own, 0, 0, static_cast<std::int16_t>(s)};
    }
    for (std::size_t part = 0; part < m_layout.m_eqParts.size(); ++part) {
        const SModuleEqPart& p = m_layout.m_eqParts[part];
        const auto nPart = static_cast<std::uint8_t>(part);
        for (int b = 0; b < p.PeakingBands(); ++b)
            for (int k = 0; k < kBandWords; ++k)
                m_owners[static_cast<std::size_t>(p.m_nFirstBandWord + p.m_nBandStride * b + k)] =
                    {SOwner::Band, nPart, static_cast<std::uint8_t>(k), static_cast<std::int16_t>(b)};
        if (p.m_bXover)
            for (int k = 0; k < kXoverWords; ++k)
                m_owners[static_cast<std::size_t>(p.m_nXoverWord + k)] = {SOwner::Xover, nPart, static_cast<std::uint8_t>(k), 0};

        // m_eqs gets one CModuleEq per part, so part indices in the layout and in m_eqs match.
        auto eq = std::make_unique<CModuleEq>();
        eq->Build(p.m_nKind, nChannel, p.m_nBandCount, p.m_bXover);
        // The filter count must equal the layout's band count, crossover sides included, or the
        // owner indices and the serialized size would disagree with the band set.
        assert(eq->GetFilterCount() == p.m_nBandCount && "the layout names a band set the kind does not build");
        m_eqs.push_back(std::move(eq));
    }
}

CAudioModuleData::~CAudioModuleData() = default;

// Linear search by exact stem; the first match wins.
int CAudioModuleData::FindSlot(const char* pszStem) const
{
    for (int s = 0; s < GetWordCount(); ++s)
        if (std::strcmp(m_layout.m_words[static_cast<std::size_t>(s)].m_pszStem, pszStem) == 0)
            return s;
    return -1;
}

int CAudioModuleData::GetImageWord(int nSlot) const
{
    // Image index = record base + record word; a record base of 100 and word 3 give 103.
    const int word = m_layout.m_words[static_cast<std::size_t>(nSlot)].m_nWord;
    return word < 0 ? -1 : GetRecordBase() + word;
}

void CAudioModuleData::SetWord(int nSlot, std::int16_t nValue)
{
    assert(nSlot >= 0 && nSlot < GetWordCount());
    // Writes the process-wide image, so the member and its image word stay equal; the flag is
    // raised before the notification, so listeners already see it.
    m_nWords[nSlot] = nValue;
    const int imageWord = GetImageWord(nSlot);
    if (imageWord >= 0)
        gDeviceParamImage.m_wRecords[imageWord] = static_cast<std::uint16_t>(nValue);
    m_bDirty[nSlot] = true;
    NotifyModelChanged();
}

std::int16_t CAudioModuleData::GetWord(int nSlot) const
{
    return m_nWords[nSlot];
}

void CAudioModuleData::SetWordDirty(int nSlot, bool bDirty)
{
    // Only raising a flag notifies; clearing one is silent.
    m_bDirty[nSlot] = bDirty;
    if (bDirty)
        NotifyModelChanged();
}

bool CAudioModuleData::IsWordDirty(int nSlot) const
{
    return m_bDirty[nSlot];
}

void CAudioModuleData::InitWord(int nSlot, std::int16_t nValue, bool bMirror)
{
    assert(nSlot >= 0 && nSlot < GetWordCount());
    // Sets the member without raising a flag or notifying; the image word changes only with
    // bMirror and a record place.
    m_nWords[nSlot] = nValue;
    const int imageWord = GetImageWord(nSlot);
    if (bMirror && imageWord >= 0)
        gDeviceParamImage.m_wRecords[imageWord] = static_cast<std::uint16_t>(nValue);
}

void CAudioModuleData::SetAllDirty(bool bDirty)
{
    // Own flags first, then each filter of each part up to that part's filter count.
    for (int s = 0; s < GetWordCount(); ++s)
        m_bDirty[s] = bDirty;
    if (bDirty)
        NotifyModelChanged();
    for (auto& eq : m_eqs)
        for (int i = 0; i < eq->GetFilterCount(); ++i)
            eq->GetEq().SetFilterDirty(bDirty, i);
}

void CAudioModuleData::CopyWordsFrom(const CAudioModuleData& other, std::initializer_list<int> slots)
{
    // Both objects must share the same layout object so that a slot means the same word; only the
    // listed slots are copied.
    assert(&other.m_layout == &m_layout);
    for (int s : slots)
        m_nWords[s] = other.m_nWords[s];
}

void CAudioModuleData::CopyEqFrom(const CAudioModuleData& other)
{
    assert(&other.m_layout == &m_layout);
    // Part by part, relying on the shared layout having built matching band sets.
    for (std::size_t part = 0; part < m_eqs.size(); ++part)
        m_eqs[part]->GetEq().CopyFrom(other.m_eqs[part]->GetEq());
}

// ---- image

void CAudioModuleData::LoadOwnWords(const std::uint16_t* record)
{
    for (int s = 0; s < GetWordCount(); ++s) {
        const int word = m_layout.m_words[static_cast<std::size_t>(s)].m_nWord;
        // Slots without a record place keep their member value.
        if (word >= 0)
            m_nWords[s] = static_cast<std::int16_t>(record[word]);
    }
}

void CAudioModuleData::StoreOwnWords(std::uint16_t* record) const
{
    for (int s = 0; s < GetWordCount(); ++s) {
        const int word = m_layout.m_words[static_cast<std::size_t>(s)].m_nWord;
        if (word >= 0)
            record[word] = static_cast<std::uint16_t>(m_nWords[s]);
    }
}

void CAudioModuleData::LoadPeakingBands(int nPart, const std::uint16_t* record)
{
    const SModuleEqPart& p = m_layout.m_eqParts[static_cast<std::size_t>(nPart)];
    CEQ& eq = m_eqs[static_cast<std::size_t>(nPart)]->GetEq();
    for (int b = 0; b < p.PeakingBands(); ++b) {
        std::int16_t rec[kBandWords];
        // Gathers band b's five words from the record and hands them to the band set as one
        // record.
        for (int k = 0; k < kBandWords; ++k)
            rec[k] = static_cast<std::int16_t>(record[p.m_nFirstBandWord + p.m_nBandStride * b + k]);
        eq.SetPEQ(rec, b);
    }
}

void CAudioModuleData::StorePeakingBands(int nPart, std::uint16_t* record) const
{
    const SModuleEqPart& p = m_layout.m_eqParts[static_cast<std::size_t>(nPart)];
    const CEQ& eq = m_eqs[static_cast<std::size_t>(nPart)]->GetEq();
    for (int b = 0; b < p.PeakingBands(); ++b) {
        std::int16_t rec[kBandWords] = {};
        // A band for which GetPEQ gives no record leaves its record words as they were.
        if (!eq.GetPEQ(rec, b))
            continue;
        for (int k = 0; k < kBandWords; ++k)
            record[p.m_nFirstBandWord + p.m_nBandStride * b + k] = static_cast<std::uint16_t>(rec[k]);
    }
}

void CAudioModuleData::LoadXover(int nPart, const std::uint16_t* record)
{
    const SModuleEqPart& p = m_layout.m_eqParts[static_cast<std::size_t>(nPart)];
    // A part without crossover has no crossover words to read.
    if (!p.m_bXover)
        return;
    std::int16_t rec[kXoverWords];
    for (int k = 0; k < kXoverWords; ++k)
        rec[k] = static_cast<std::int16_t>(record[p.m_nXoverWord + k]);
    m_eqs[static_cast<std::size_t>(nPart)]->GetEq().SetXover(rec);
}

void CAudioModuleData::StoreXover(int nPart, std::uint16_t* record) const
{
    const SModuleEqPart& p = m_layout.m_eqParts[static_cast<std::size_t>(nPart)];
    if (!p.m_bXover)
        return;
    std::int16_t rec[kXoverWords] = {};
    // If the band set gives no crossover record, the four words stay untouched.
    if (!m_eqs[static_cast<std::size_t>(nPart)]->GetEq().GetXover(rec))
        return;
    for (int k = 0; k < kXoverWords; ++k)
        record[p.m_nXoverWord + k] = static_cast<std::uint16_t>(rec[k]);
}

void CAudioModuleData::LoadFromImage(const CDeviceParamImage& image)
{
    // Own words first, then for each part its peaking bands and its crossover, all from this
    // channel's record.
    const std::uint16_t* record = image.Record(GetModuleId());
    LoadOwnWords(record);
    for (int part = 0; part < GetEqPartCount(); ++part) {
        LoadPeakingBands(part, record);
        LoadXover(part, record);
    }
}

void CAudioModuleData::StoreToImage(CDeviceParamImage& image) const
{
    std::uint16_t* record = image.Record(GetModuleId());
    StoreOwnWords(record);
    for (int part = 0; part < GetEqPartCount(); ++part) {
        StorePeakingBands(part, record);
        StoreXover(part, record);
    }
}

// ---- mode file

int CAudioModuleData::GetSerializedSize() const
{
    // Two bytes per archived word plus one filter record per band, crossover sides included: the
    // music layout's 16 archived words and 17 bands give 32 + 17 × CFilter::kRecordSize.
    int size = 0;
    for (const auto& w : m_layout.m_words)
        size += w.m_bInArchive ? 2 : 0;
    for (const auto& eq : m_eqs)
        size += eq->GetFilterCount() * CFilter::kRecordSize;
    return size;
}

void CAudioModuleData::Serialize(CByteWriter& ar)
{
    // Same order that GetSerializedSize counts and the reader reads: archived words in slot order,
    // then each part's bands.
    for (int s = 0; s < GetWordCount(); ++s)
        if (m_layout.m_words[static_cast<std::size_t>(s)].m_bInArchive)
            ar.WriteInt16(m_nWords[s]);
    for (auto& eq : m_eqs)
        eq->GetEq().Serialize(ar);
}

bool CAudioModuleData::Serialize(CByteReader& ar)
{
    // All or nothing: a short file never leaves the object half read.
    if (ar.Remaining() < static_cast<std::size_t>(GetSerializedSize()))
        return false;
    // The size check already passed, so each ReadInt16 has its two bytes.
    for (int s = 0; s < GetWordCount(); ++s)
        if (m_layout.m_words[static_cast<std::size_t>(s)].m_bInArchive)
            ar.ReadInt16(m_nWords[s]);
    bool ok = true;
    for (auto& eq : m_eqs)
        ok = eq->GetEq().Serialize(ar) && ok;
    // ar.Ok() catches a read failure the size check did not.
    return ok && ar.Ok();
}

// ---- changed-parameter scan

bool CAudioModuleData::IsOwnerDirty(const SOwner& o) const
{
    // Own words use the slot flag; band words map field 0..4 to type, freq, gain, Q and slope; a
    // band index the set has no filter for counts as unchanged.
    switch (o.m_eKind) {
    case SOwner::Own:
        return m_bDirty[o.m_nIndex];
    case SOwner::Band: {
        const CFilter* f = m_eqs[o.m_nPart]->GetFilter(o.m_nIndex);
        if (!f)
            return false;
        switch (o.m_nK) {
        case 0: return f->IsTypeDirty();
        case 1: return f->IsFreqDirty();
        case 2: return f->IsGainDirty();
        case 3: return f->IsQDirty();
        default: return f->IsSlopeDirty();
        }
    }
    case SOwner::Xover: {
        CModuleEq& eq = *m_eqs[o.m_nPart];
        // Crossover fields 0 and 1 belong to the high-pass side, 2 and 3 to the low-pass; even is
        // type and odd is frequency, so field 3 is the low-pass frequency.
        const CFilter* f = o.m_nK < 2 ? eq.GetHighPassFilter() : eq.GetLowPassFilter();
        if (!f)
            return false;
        return (o.m_nK % 2 == 0) ? f->IsXoverTypeDirty() : f->IsXoverFreqDirty();
    }
    default:
        return false;
    }
}

void CAudioModuleData::ClearOwnerDirty(const SOwner& o)
{
    // Looks filters up without a null check; TakeNextDirty calls this only after IsOwnerDirty
    // returned true, which requires the filter to exist.
    switch (o.m_eKind) {
    case SOwner::Own:
        m_bDirty[o.m_nIndex] = false;
        break;
    case SOwner::Band: {
        CFilter* f = m_eqs[o.m_nPart]->GetFilter(o.m_nIndex);
        switch (o.m_nK) {
        case 0: f->SetTypeDirty(false); break;
        case 1: f->SetFreqDirty(false); break;
        case 2: f->SetGainDirty(false); break;
        case 3: f->SetQDirty(false); break;
        default: f->SetSlopeDirty(false); break;
        }
        break;
    }
    case SOwner::Xover: {
        CModuleEq& eq = *m_eqs[o.m_nPart];
        CFilter* f = o.m_nK < 2 ? eq.GetHighPassFilter() : eq.GetLowPassFilter();
        if (o.m_nK % 2 == 0)
            f->SetXoverTypeDirty(false);
        else
            f->SetXoverFreqDirty(false);
        break;
    }
    default:
        break;
    }
}

// Hands out one changed word per call, so a caller repeats until false. For module 1, with its EQ
// range starting at 10, own words such as the link at 8 fail WireSub and keep their flags, while
// band 0's type word 10 goes out as sub 0.
bool CAudioModuleData::TakeNextDirty(std::uint8_t& nSub, std::uint16_t& wValue)
{
    const int module = GetModuleId();
    const int len = GetRecordLength();
    const bool ascending = m_layout.m_scanOrder.empty();
    const int count = ascending ? len : static_cast<int>(m_layout.m_scanOrder.size());
    for (int i = 0; i < count; ++i) {
        const int word = ascending ? i : m_layout.m_scanOrder[static_cast<std::size_t>(i)];
        const SOwner& o = m_owners[static_cast<std::size_t>(word)];
        std::uint8_t sub = 0;
        // Skips words nobody owns, words the unit's record does not carry and unchanged words.
        if (o.m_eKind == SOwner::None || !WireSub(module, word, sub) || !IsOwnerDirty(o))
            continue;
        // The flag is cleared before the value is taken, so a word is handed out once until it
        // changes again.
        ClearOwnerDirty(o);
        nSub = sub;
        // Band and crossover values are read from gDeviceParamImage at record base + word, so that
        // image must hold their current values.
        wValue = o.m_eKind == SOwner::Own ? static_cast<std::uint16_t>(m_nWords[o.m_nIndex])
                                          : gDeviceParamImage.m_wRecords[GetRecordBase() + word];
        return true;
    }
    return false;
}

CModuleEq& CAudioModuleData::GetEqPart(int nPart)
{
    // Checked only in debug builds.
    assert(nPart >= 0 && nPart < GetEqPartCount());
    return *m_eqs[static_cast<std::size_t>(nPart)];
}

const CModuleEq& CAudioModuleData::GetEqPart(int nPart) const
{
    assert(nPart >= 0 && nPart < GetEqPartCount());
    return *m_eqs[static_cast<std::size_t>(nPart)];
}

void CAudioModuleData::SetCurveRect(const CRect& rcPlot)
{
    // Every part gets the plot rectangle; the recompute calls below touch only part 0 and do
    // nothing without a band set.
    for (auto& eq : m_eqs)
        eq->SetCurveRect(rcPlot);
}

void CAudioModuleData::RecomputeCurve()
{
    if (HasEq())
        m_eqs[0]->RecomputeCurve();
}

void CAudioModuleData::RecomputeBandCurve(int nBand)
{
    if (HasEq())
        m_eqs[0]->RecomputeBandCurve(nBand);
}

void CAudioModuleData::UpdateBaseline()
{
    if (HasEq())
        m_eqs[0]->UpdateBaseline();
}
