#pragma once
// The whole parameter set of the unit on the PC: one object per module
// channel (single modules as members, multi-channel ones through their
// routes), the volume settings and the system values, and what acts on all of
// them at once: load from and store to the device parameter image, the
// changed flags, the curve size, the changed-parameter scan and the mode
// files. The frame builders are inherited, so the link builds every frame
// through the model.
//
// Mode files carry no header, count or version: a PC mode file (".q9dat") is
// the 23 mode-file parts of music 0, 1, dynamic EQ, MIC 0, 1, echo 0, 1,
// reverb, main out 0..3, surround 0..3, centre 0, 1, sub 0, 1, record/score,
// sound enhance and volume settings, 18,568 bytes; a hidden preset
// (".qvxdat") the parts of hidden music and hidden MIC 0, 1, 1,026 bytes.
// A file comes from anywhere, so reading is all or nothing: the size must be
// exact and every band record must be of the right kind for its place with
// finite values (and a Q above 0) before a single member changes. Indexes
// and own words are taken as they come, as the unit may send them outside
// the value tables: whatever the model holds is written to a file that reads
// back byte for byte. Writing produces the bytes; the caller puts them on
// disk atomically.
#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

#include "model/audioaroundroute.h"
#include "model/audiocenroute.h"
#include "model/audiodynamiceqdata.h"
#include "model/audioechoroute.h"
#include "model/audiohidemicroute.h"
#include "model/audiohidemusicdata.h"
#include "model/audiomainoutroute.h"
#include "model/audiomicroute.h"
#include "model/audiomusicroute.h"
#include "model/audiorecordscoredata.h"
#include "model/audioreverbdata.h"
#include "model/audiosoundenhancedata.h"
#include "model/audiosubroute.h"
#include "model/audiosubdata.h"
#include "model/audiosystemdata.h"
#include "model/audiovolsettingdata.h"
#include "model/datadefine.h"
#include "model/framebuilder.h"

class CByteReader;
class CByteWriter;

class CAudioData : public CFrameBuilder
{
public:
    static constexpr int kModeFileSize = 18568;
    static constexpr int kHiddenFileSize = 1026;

    CAudioData();
    ~CAudioData();
    CAudioData(const CAudioData&) = delete;
    CAudioData& operator=(const CAudioData&) = delete;

    // Channel i of a route; null outside its channels.
    CAudioMusicData* GetMusicData(int i) { return m_routeMusic.GetChannel(i); }
    CAudioMICData* GetMICData(int i) { return m_routeMIC.GetChannel(i); }
    CAudioEchoData* GetEchoData(int i) { return m_routeEcho.GetChannel(i); }
    CAudioMainOutData* GetMainOutData(int i) { return m_routeMainOut.GetChannel(i); }
    CAudioAroundData* GetAroundData(int i) { return m_routeAround.GetChannel(i); }
    CAudioCenData* GetCenData(int i) { return m_routeCen.GetChannel(i); }
    CAudioSubData* GetSubData(int i) { return m_routeSub.GetChannel(i); }
    CAudioHideMICData* GetHideMICData(int i) { return m_routeHideMIC.GetChannel(i); }

    // Every module object (26 of them; i = 0..25), in the order the scan and the image
    // loads visit them: music 0, 1, dynamic EQ, MIC 0, 1, echo 0, 1, reverb,
    // main out 0..3, surround 0..3, centre 0, 1, sub 0, 1, record/score,
    // sound enhance, hidden music, hidden MIC 0, 1, volume settings.
    static constexpr int kModuleObjects = 26;
    CAudioModuleData& GetModuleObject(int i)
    {
        assert(i >= 0 && i < kModuleObjects);
        return *m_pScanOrder[static_cast<std::size_t>(i)];
    }

    // Every object from the image in the order above, then the system values
    // (which publish gCurMode and the other system globals). Own flags stay
    // as they are; band flags end clear.
    void LoadFromImage(const CDeviceParamImage& image = gDeviceParamImage);
    // Every module object into the image in the same order (the system
    // values have no store); no flag changes. The sound-enhance limits are
    // the unit's (gSoundEnhanceBandTable), and the model takes them back.
    void StoreToImage(CDeviceParamImage& image = gDeviceParamImage);
    // The same for an upload of the whole set: every sound-enhance gain is
    // then held by the unit's limits (model and image), so no gain past them
    // goes out. A hidden preset's upload sends no sound-enhance record and
    // stores with StoreToImage, which leaves the gains as the unit has them.
    void StoreUploadToImage(CDeviceParamImage& image = gDeviceParamImage);
    // Hidden music and hidden MIC 0, 1 only (a hidden-mode recall).
    void LoadHiddenFromImage(const CDeviceParamImage& image = gDeviceParamImage);
    void StoreHiddenToImage(CDeviceParamImage& image = gDeviceParamImage);

    // Every changed flag of every object, bands and system values included.
    void SetAllDirty(bool bDirty);

    // The curve view's plot: kept here and passed to every object's curves.
    void SetCurveRect(const CRect& rcPlot);
    int GetCurveHeight() const { return m_nCurveHeight; }
    int GetCurveWidth() const { return m_nCurveWidth; }

    // The first changed parameter in scan order as a write frame; its flag is
    // cleared. Empty when nothing is changed, and also when the flag found
    // sends nothing (a CurMode change: the recall is the main window's) or
    // names a mode outside 0..15; either way that flag is consumed. Own
    // words go out with the member's value, band and crossover words with
    // the image's. UI thread only.
    CFrame NextDirtyFrame();

    // PC mode file: writing appends kModeFileSize bytes. Reading takes the
    // reader's whole remaining input, which must be exactly kModeFileSize
    // bytes of valid records; false, and the model untouched, otherwise. A
    // read changes members only: not the image, not an own flag.
    void Serialize(CByteWriter& ar);
    bool Serialize(CByteReader& ar);
    // Hidden preset file, the same with kHiddenFileSize.
    void SerializeHidden(CByteWriter& ar);
    bool SerializeHidden(CByteReader& ar);

    // Single modules (the routes' channels through the accessors above).
    CAudioDynamicEQData m_dataDynamicEQ;
    CAudioReverbData m_dataReverb;
    CAudioHideMusicData m_dataHideMusic;
    CAudioRecordScoreData m_dataRecordScore;
    CAudioSoundEnhanceData m_dataSoundEnhance;
    CAudioVolSettingData m_dataVolSetting;
    CAudioSystemData m_dataSystem;

private:
    static constexpr int kModeFileObjects = 23;
    static constexpr int kHiddenFileObjects = 3;

    // Checks a file's records against the objects that would read them.
    template <std::size_t N>
    static bool IsValidFile(const std::array<CAudioModuleData*, N>& objects, const std::uint8_t* data,
                            std::size_t size);
    template <std::size_t N>
    static bool ReadFile(const std::array<CAudioModuleData*, N>& objects, CByteReader& ar, std::size_t size);
    CFrame NextSystemFrame();
    // Whether object i has any changed flag at all, from its own flags and
    // its bands'; lets the scan pass quiet objects without walking their
    // records word by word.
    bool MayBeDirty(int i) const;

    int m_nCurveHeight = 0;
    int m_nCurveWidth = 0;
    CAudioMusicRoute m_routeMusic;
    CAudioMICRoute m_routeMIC;
    CAudioEchoRoute m_routeEcho;
    CAudioMainOutRoute m_routeMainOut;
    CAudioAroundRoute m_routeAround;
    CAudioCenRoute m_routeCen;
    CAudioSubRoute m_routeSub;
    CAudioHideMICRoute m_routeHideMIC;

    std::array<CAudioModuleData*, kModuleObjects> m_pScanOrder{};
    std::array<CAudioModuleData*, kModeFileObjects> m_pModeFileOrder{};
    std::array<CAudioModuleData*, kHiddenFileObjects> m_pHiddenFileOrder{};
    // Every band of every object, grouped by object in scan order; object i's
    // are m_pBands[m_nFirstBand[i] .. m_nFirstBand[i + 1]). Band sets never
    // change after construction.
    std::vector<const CFilter*> m_pBands;
    std::array<int, kModuleObjects + 1> m_nFirstBand{};
};
