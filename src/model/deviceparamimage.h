#pragma once
// The device parameter image: one process-wide block mirroring the unit's
// parameter memory word for word. The module byte of a frame is a record
// number here and the sub byte a word index inside it. Every model setter
// writes its word here at once; the reply decoders fill it from the unit.
// Only the UI thread touches it (the USB reader hands its reports over).
#include <cstddef>
#include <cstdint>

namespace image {
constexpr int kModuleCount = 26;      // module ids 0..25 have a record
constexpr int kRecordWords = 1611;    // words 0..1610
constexpr int kModeCount = 16;        // rows of each name table
constexpr int kModeNameLen = 20;      // bytes per name row, space padded, no terminator
constexpr int kPasswordLen = 4;
constexpr int kMusicRightFirstEqWord = 10; // module 1 travels as its words 10..84 only
constexpr int kMusicRightEqWords = 75;

// First image word and length of each module record.
constexpr int kFirstWord[kModuleCount] = {
    0, 95, 190, 221, 336, 451, 500, 549,           // music L/R, dynamic EQ, MIC 1/2, echo A/B, reverb
    595, 666, 737, 808, 879, 950, 1021, 1092,      // main out 0..3, surround 0..3
    1163, 1234, 1305, 1376, 1447, 1479, 1522, 1548, // centre 0/1, sub 0/1, record/score, sound enhance, hidden music, hidden MIC A
    1574, 1600};                                    // hidden MIC B, volume settings
constexpr int kWordCount[kModuleCount] = {
    95, 95, 31, 115, 115, 49, 49, 46,
    71, 71, 71, 71, 71, 71, 71, 71,
    71, 71, 71, 71, 32, 43, 26, 26,
    26, 11};

constexpr bool IsModule(int module) { return module >= 0 && module < kModuleCount; }
constexpr bool IsRecordWord(int module, int word)
{
    return IsModule(module) && word >= 0 && word < kWordCount[module];
}
constexpr bool IsModeIndex(int index) { return index >= 0 && index < kModeCount; }

// Sub ids of the system values under module 0x1E.
enum SystemSub : std::uint8_t {
    SubModeName = 0,
    SubSaveMode = 1,
    SubCurMode = 2,
    SubLRLink = 3,
    SubPanelLock = 4,
    SubLockPassword = 5,
    SubInputCount = 20,
    SubModeLoadFlag = 21,
    SubHideModeName = 32,
    SubHideSaveMode = 33,
    SubHideCurMode = 34,
};
constexpr std::uint8_t kSystemModule = 0x1E;
} // namespace image

struct CDeviceParamImage
{
    std::uint16_t m_wRecords[image::kRecordWords];
    std::uint8_t m_byModeNames[image::kModeCount][image::kModeNameLen];
    std::uint8_t m_byHideModeNames[image::kModeCount][image::kModeNameLen];
    std::uint16_t m_wSaveMode;
    std::uint16_t m_wCurMode;
    std::uint16_t m_wLRLink;
    std::uint16_t m_wPanelLock;
    std::uint8_t m_byLockPassword[image::kPasswordLen];
    std::uint16_t m_wInputCount;
    std::uint16_t m_wModeLoadFlag;
    std::uint16_t m_wHideSaveMode;
    std::uint16_t m_wHideCurMode;

    // All zero, as before the first read from a unit (tests reset with it).
    void Clear();

    // Record word access; out-of-range module or word reads 0 and writes nothing.
    std::uint16_t GetWord(int module, int word) const;
    bool SetWord(int module, int word, std::uint16_t value);
    // Pointer to a record's first word, null for a module without a record.
    std::uint16_t* Record(int module);
    const std::uint16_t* Record(int module) const;

    // Name rows: a name of up to 20 bytes is copied and padded with spaces;
    // an index outside 0..15 or a longer name changes nothing and gives false.
    bool SetModeName(int index, const char* text, std::size_t len);
    bool SetHideModeName(int index, const char* text, std::size_t len);
    void ClearModeNames();     // the 320 bytes of gModeNames only
};

extern CDeviceParamImage gDeviceParamImage;
// The two name tables by the names the pages know them under.
extern std::uint8_t (&gModeNames)[image::kModeCount][image::kModeNameLen];
extern std::uint8_t (&gHideModeNames)[image::kModeCount][image::kModeNameLen];
