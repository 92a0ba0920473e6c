#pragma once
// The sound-enhance module (module 21, one channel): a three-band tone EQ for
// the music path and one for the microphones, a gain limit pair per band and
// the gain step the user's edits move by.
//
// Rows r = 0..5: music bass, middle, treble, MIC bass, middle, treble (row r
// is band r of the music EQ for r < 3, else band r − 3 of the MIC EQ).
// Record of 43 words:
//   word  0        gain step index (0..4: 0.2 .. 1.0 dB)
//   words 1..15    music EQ, band b at 1 + 5b .. 5 + 5b
//   words 16..30   MIC EQ, band b at 16 + 5b .. 20 + 5b
//   word  31 + 2r  maximum gain of row r (gain index, the band's upper limit)
//   word  32 + 2r  maximum decay of row r (gain index, the band's lower limit)
// Each row also keeps a "current" word that has no place in the record: set
// and flagged, never sent. The mode-file part is the 18 row words (maximum
// gain, current, maximum decay per row) then the three music and the three
// MIC band records, 444 bytes; the gain step is not in it.
//
// The limits the unit holds are the only limits. They are published in the
// limit columns of gSoundEnhanceBandTable by every load from the image and by
// SetMaxGainLimit / SetMaxDecayLimit, and StoreToImage writes the record's
// limits from that table, not from the members: a mode file carries the
// installer's limits of whoever wrote it, and those are not to reach this
// unit. After an upload the members take the image's limits back
// (LoadLimitsFromImage), so every page shows and holds gains by the unit's,
// and on an upload of the whole set every band's gain is held by them
// (HoldGainsToLimits) before its record is sent: a file's gain past this
// unit's limits never goes out.
#include <cstdint>

#include "model/audiomoduledata.h"

// A copy of the gain step for the Sound enhance page; set by every load.
extern std::int16_t gGainStepIndex;

class CAudioSoundEnhanceData : public CAudioModuleData
{
public:
    enum ESlot {
        GainStep,
        MusicBassMaxGain,
        MusicBassCurrent,
        MusicBassMaxDecay,
        MusicMiddleMaxGain,
        MusicMiddleCurrent,
        MusicMiddleMaxDecay,
        MusicTrebleMaxGain,
        MusicTrebleCurrent,
        MusicTrebleMaxDecay,
        MicBassMaxGain,
        MicBassCurrent,
        MicBassMaxDecay,
        MicMiddleMaxGain,
        MicMiddleCurrent,
        MicMiddleMaxDecay,
        MicTrebleMaxGain,
        MicTrebleCurrent,
        MicTrebleMaxDecay,
        SlotCount,
    };
    static constexpr int kRows = 6;
    static constexpr int kBandsPerEq = 3;
    static constexpr int kFirstLimitWord = 31;
    static const SModuleLayout kLayout;

    // Slots of row r's words, for pages that walk the rows.
    static constexpr int MaxGainSlot(int nRow) { return MusicBassMaxGain + 3 * nRow; }
    static constexpr int CurrentSlot(int nRow) { return MusicBassCurrent + 3 * nRow; }
    static constexpr int MaxDecaySlot(int nRow) { return MusicBassMaxDecay + 3 * nRow; }

    // Gain step 0; every row's limits 0 dB and −12 dB (120 and 60), their
    // twelve limit words written into the image; current 60; no own flag.
    // gSoundEnhanceBandTable is left alone.
    CAudioSoundEnhanceData();

    LUMBRA_MODULE_PARAM(GainStep, GainStep)
    LUMBRA_MODULE_PARAM(MusicBassMaxGain, MusicBassMaxGain)
    LUMBRA_MODULE_PARAM(MusicBassCurrent, MusicBassCurrent)
    LUMBRA_MODULE_PARAM(MusicBassMaxDecay, MusicBassMaxDecay)
    LUMBRA_MODULE_PARAM(MusicMiddleMaxGain, MusicMiddleMaxGain)
    LUMBRA_MODULE_PARAM(MusicMiddleCurrent, MusicMiddleCurrent)
    LUMBRA_MODULE_PARAM(MusicMiddleMaxDecay, MusicMiddleMaxDecay)
    LUMBRA_MODULE_PARAM(MusicTrebleMaxGain, MusicTrebleMaxGain)
    LUMBRA_MODULE_PARAM(MusicTrebleCurrent, MusicTrebleCurrent)
    LUMBRA_MODULE_PARAM(MusicTrebleMaxDecay, MusicTrebleMaxDecay)
    LUMBRA_MODULE_PARAM(MicBassMaxGain, MicBassMaxGain)
    LUMBRA_MODULE_PARAM(MicBassCurrent, MicBassCurrent)
    LUMBRA_MODULE_PARAM(MicBassMaxDecay, MicBassMaxDecay)
    LUMBRA_MODULE_PARAM(MicMiddleMaxGain, MicMiddleMaxGain)
    LUMBRA_MODULE_PARAM(MicMiddleCurrent, MicMiddleCurrent)
    LUMBRA_MODULE_PARAM(MicMiddleMaxDecay, MicMiddleMaxDecay)
    LUMBRA_MODULE_PARAM(MicTrebleMaxGain, MicTrebleMaxGain)
    LUMBRA_MODULE_PARAM(MicTrebleCurrent, MicTrebleCurrent)
    LUMBRA_MODULE_PARAM(MicTrebleMaxDecay, MicTrebleMaxDecay)

    // A limit of row r edited on the PC: stored, mirrored into the image and
    // marked like any word, and published in gSoundEnhanceBandTable, so a
    // later upload keeps it.
    void SetMaxGainLimit(int nRow, std::int16_t nValue);
    void SetMaxDecayLimit(int nRow, std::int16_t nValue);
    // Gain index g held between row r's limit words (HoldBetweenLimits).
    int HoldGain(int nRow, int g) const;
    // The twelve limit words from the image into the members; nothing else,
    // no flag changes.
    void LoadLimitsFromImage(const CDeviceParamImage& image = gDeviceParamImage);
    // Every row's band gain held between the row's limit words (HoldGain),
    // through the band's gain setter where it moves, its changed flag as it
    // was. True if any gain moved.
    bool HoldGainsToLimits();

    // The two band sets (0 bass, 1 middle, 2 treble) and their curves.
    CEQ* GetMusicEq() { return &GetEqPart(0).GetEq(); }
    CEQ* GetMicEq() { return &GetEqPart(1).GetEq(); }
    CFilter* GetMusicFilter(int b) { return GetEqPart(0).GetFilter(b); }
    CFilter* GetMicFilter(int b) { return GetEqPart(1).GetFilter(b); }
    int GetMusicFilterCount() const { return GetEqPart(0).GetFilterCount(); }
    int GetMicFilterCount() const { return GetEqPart(1).GetFilterCount(); }
    void SetMusicCurveRect(const CRect& rcPlot) { GetEqPart(0).SetCurveRect(rcPlot); }
    void SetMicCurveRect(const CRect& rcPlot) { GetEqPart(1).SetCurveRect(rcPlot); }
    void RecomputeMusicCurve() { GetEqPart(0).RecomputeCurve(); }
    void RecomputeMicCurve() { GetEqPart(1).RecomputeCurve(); }

    // Gain step and limits into the members (the current words stay), the
    // gain step into gGainStepIndex, the limits into gSoundEnhanceBandTable,
    // then both band sets. Own flags stay as they are.
    void LoadFromImage(const CDeviceParamImage& image = gDeviceParamImage) override;
    // Gain step, then the limits from gSoundEnhanceBandTable (see above),
    // then both band sets. No flag changes.
    void StoreToImage(CDeviceParamImage& image = gDeviceParamImage) const override;
};
