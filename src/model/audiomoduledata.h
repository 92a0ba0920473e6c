#pragma once
// The shared shape of the module classes (music, MIC, echo, reverb, the four
// outputs, record/score, sound enhance, the hidden EQs, volume settings).
//
// A module class describes its record once, in a static SModuleLayout:
//   - m_words: its own parameter words in archive (mode-file) order, each with
//     its stem and its record word (the frame sub; −1 for a word the object
//     holds without a place in the record);
//   - m_eqParts: where its band sets live in the record (none, one, or two
//     for sound enhance): EQ kind, band count, crossover block, first band
//     word and the distance between bands;
//   - m_scanOrder: the record words in the order the changed-parameter scan
//     visits them, or empty for ascending word order.
// Setters, load and store, the changed flags, serialization and the scan all
// read that one table. A concrete class then only names its parameters:
//
//   class CAudioAroundData : public CAudioModuleData {
//   public:
//       enum { MusicLevel, MusicPhase, …, EqBypass };          // slots of kLayout.m_words
//       explicit CAudioAroundData(int nChannel = 0) : CAudioModuleData(kLayout, nChannel) {}
//       LUMBRA_MODULE_PARAM(MusicLevel, MusicLevel)            // Set/Get/SetDirty/IsDirty
//       void CopyFrom(const CAudioAroundData* p) { CopyWordsFrom(*p, {…}); CopyEqFrom(*p); }
//   };
//
// Define kLayout constinit in the class's .cpp (see audiovolsettingdata.cpp)
// and let the class's test check it with IsValidLayout.
//
// The object is built for one channel: the constructor builds the band sets
// (which, as every band-set build does, writes their frequency words into the
// image and raises those flags) and the channel stays fixed. Module 1 (the
// right music channel) is sent as its EQ words 10..84 only, with sub = word
// − 10; the scan here knows that. Classes with exceptions (music channel 1's
// load, sound enhance's limits) override LoadFromImage or StoreToImage and
// use the protected pieces.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "model/deviceparamimage.h"
#include "model/moduleeq.h"

class CByteReader;
class CByteWriter;

struct SModuleWord
{
    const char* m_pszStem;   // "MusicLevel"
    int m_nWord;             // record word = frame sub; −1: held by the object only
    bool m_bInArchive = true;
};

struct SModuleEqPart
{
    int m_nKind;             // EQ kind (curve page id): band defaults and band image words
    int m_nBandCount;        // bands, the two crossover sides included
    bool m_bXover;           // the last two bands are the high-pass and low-pass sides
    int m_nXoverWord;        // first of {HP type, HP freq, LP type, LP freq}; −1 without
    int m_nFirstBandWord;    // type word of peaking band 0
    int m_nBandStride;       // words from one peaking band to the next (5; dynamic EQ 10)

    int PeakingBands() const { return m_bXover ? m_nBandCount - 2 : m_nBandCount; }
};

struct SModuleLayout
{
    int m_nFirstModule;      // module id of channel 0
    int m_nChannels;
    std::span<const SModuleWord> m_words;
    std::span<const SModuleEqPart> m_eqParts;
    std::span<const int> m_scanOrder;
};

// Set + stem, Get + stem, Set + stem + Dirty, Is + stem + Dirty over one slot.
#define LUMBRA_MODULE_PARAM(Stem, nSlot)                                         \
    void Set##Stem(std::int16_t nValue) { SetWord((nSlot), nValue); }           \
    std::int16_t Get##Stem() const { return GetWord((nSlot)); }                 \
    void Set##Stem##Dirty(bool bDirty) { SetWordDirty((nSlot), bDirty); }       \
    bool Is##Stem##Dirty() const { return IsWordDirty((nSlot)); }

class CAudioModuleData
{
public:
    static constexpr int kMaxWords = 24;

    CAudioModuleData(const SModuleLayout& layout, int nChannel);
    virtual ~CAudioModuleData();
    CAudioModuleData(const CAudioModuleData&) = delete;
    CAudioModuleData& operator=(const CAudioModuleData&) = delete;

    // A layout whose words and bands lie inside the record, claim no word
    // twice and whose scan order names record words once each.
    static bool IsValidLayout(const SModuleLayout& layout);

    const SModuleLayout& GetLayout() const { return m_layout; }
    std::int16_t GetChannelIndex() const { return static_cast<std::int16_t>(m_nChannel); }
    int GetModuleId() const { return m_layout.m_nFirstModule + m_nChannel; }
    int GetRecordBase() const { return image::kFirstWord[GetModuleId()]; }
    int GetRecordLength() const { return image::kWordCount[GetModuleId()]; }

    // ---- own words by slot (index into the layout's m_words)
    int GetWordCount() const { return static_cast<int>(m_layout.m_words.size()); }
    int FindSlot(const char* pszStem) const;   // −1 when the class has no such stem
    int GetImageWord(int nSlot) const;          // image index of the slot's word, −1 when none
    // Member := value; image word := value (at the current record); flag := true.
    // No comparison with the old value and no range check.
    void SetWord(int nSlot, std::int16_t nValue);
    std::int16_t GetWord(int nSlot) const;
    void SetWordDirty(int nSlot, bool bDirty);
    bool IsWordDirty(int nSlot) const;

    // Every own flag and every flag of every band.
    void SetAllDirty(bool bDirty);

    // The record from / into the image. Loading leaves the own flags as they
    // are and clears the band flags; band loads write clamped frequency words
    // back into gDeviceParamImage, so pass that image.
    virtual void LoadFromImage(const CDeviceParamImage& image = gDeviceParamImage);
    virtual void StoreToImage(CDeviceParamImage& image = gDeviceParamImage) const;

    // Mode-file part: the archived own words (int16, low byte first) then
    // every band record. Reading takes nothing unless the whole part is there
    // (false); it writes neither the image nor a flag.
    virtual void Serialize(CByteWriter& ar);
    virtual bool Serialize(CByteReader& ar);
    int GetSerializedSize() const;

    // The changed-parameter scan's step for this object: the first changed
    // word in scan order that the unit's record carries; clears its flag and
    // gives its sub and value (own words from the member, band and crossover
    // words from the image). False when nothing is changed.
    bool TakeNextDirty(std::uint8_t& nSub, std::uint16_t& wValue);

    // ---- EQ (the first band set; sound enhance reaches the second by part).
    // On a module without a band set (volume settings) the band accessors
    // give null, 0 or −1.
    int GetEqPartCount() const { return static_cast<int>(m_eqs.size()); }
    CModuleEq& GetEqPart(int nPart);
    const CModuleEq& GetEqPart(int nPart) const;
    CEQ* GetEq() { return HasEq() ? &m_eqs[0]->GetEq() : nullptr; }
    CFilter* GetFilter(int i) { return HasEq() ? m_eqs[0]->GetFilter(i) : nullptr; }
    CFilter* GetHighPassFilter() { return HasEq() ? m_eqs[0]->GetHighPassFilter() : nullptr; }
    CFilter* GetLowPassFilter() { return HasEq() ? m_eqs[0]->GetLowPassFilter() : nullptr; }
    int GetHighPassIndex() const { return HasEq() ? m_eqs[0]->GetHighPassIndex() : -1; }
    int GetLowPassIndex() const { return HasEq() ? m_eqs[0]->GetLowPassIndex() : -1; }
    int GetFilterCount() const { return HasEq() ? m_eqs[0]->GetFilterCount() : 0; }
    // Every band set's curve (sound enhance: music, then MIC).
    void SetCurveRect(const CRect& rcPlot);
    // The first band set's curve.
    void RecomputeCurve();
    void RecomputeBandCurve(int nBand);
    void UpdateBaseline();
    int GetBaseline() const { return HasEq() ? m_eqs[0]->GetBaseline() : 0; }

protected:
    // Constructor defaults: the member (and with bMirror its image word), no flag.
    void InitWord(int nSlot, std::int16_t nValue, bool bMirror = false);
    // Copies between channels: members and bands only, no image, no flags.
    void CopyWordsFrom(const CAudioModuleData& other, std::initializer_list<int> slots);
    void CopyEqFrom(const CAudioModuleData& other);

    // Pieces of the load and store, for classes that make exceptions.
    // `record` is the record the words come from or go to.
    void LoadOwnWords(const std::uint16_t* record);
    void StoreOwnWords(std::uint16_t* record) const;
    void LoadPeakingBands(int nPart, const std::uint16_t* record);
    void StorePeakingBands(int nPart, std::uint16_t* record) const;
    void LoadXover(int nPart, const std::uint16_t* record);
    void StoreXover(int nPart, std::uint16_t* record) const;

private:
    bool HasEq() const { return !m_eqs.empty(); }

    // Who owns a record word.
    struct SOwner
    {
        enum EKind : std::uint8_t { None, Own, Band, Xover } m_eKind = None;
        std::uint8_t m_nPart = 0;
        std::uint8_t m_nK = 0;     // band: 0 type … 4 slope; crossover: 0 HP type … 3 LP freq
        std::int16_t m_nIndex = 0; // own: slot; band: peaking band
    };
    bool IsOwnerDirty(const SOwner& o) const;
    void ClearOwnerDirty(const SOwner& o);

    const SModuleLayout& m_layout;
    int m_nChannel;
    std::int16_t m_nWords[kMaxWords] = {};
    bool m_bDirty[kMaxWords] = {};
    std::vector<std::unique_ptr<CModuleEq>> m_eqs;
    std::vector<SOwner> m_owners;   // by record word
};
