#pragma once
// One channel of the stereo music input (module 0 left, module 1 right): the
// input volumes, key control, input selection and a 15-band EQ with crossover,
// plus words that belong to the whole unit (path links, Manual/Auto, scene,
// the high-pass on the music-to-main path).
//
// The two channels are not alike. Channel 0 carries every word; its load also
// publishes the link, mode and scene words to the process-wide flags. Channel 1
// is EQ only on the unit: its own words are never loaded (the unit's module 1
// holds the 75 band words alone) and its crossover is the one of record 0.
// Both channels store their crossover into record 0, so after a store record
// 0 holds channel 1's (the Music page keeps the two equal).
#include "model/audiomoduledata.h"

class CAudioMusicData : public CAudioModuleData
{
public:
    // Slots in archive order (words 0, 1, 2, 93, 94, 3, 8, 9, 85..92).
    enum ESlot {
        In1Volume,
        In2Volume,
        OptiVolume,
        BluetoothVolume,
        UsbVolume,
        KeyControl,
        Link,
        EqBypass,
        ManualMode,
        Scene,
        Word87,
        InputSelect,
        MainOutLink,
        AroundLink,
        ToMainOutHPFType,
        ToMainOutHPFFreq,
        SlotCount,
    };
    static const SModuleLayout kLayout;
    static constexpr int kPeakingBands = 15;

    explicit CAudioMusicData(int nChannel = 0);

    LUMBRA_MODULE_PARAM(In1Volume, In1Volume)
    LUMBRA_MODULE_PARAM(In2Volume, In2Volume)
    LUMBRA_MODULE_PARAM(OptiVolume, OptiVolume)
    LUMBRA_MODULE_PARAM(BluetoothVolume, BluetoothVolume)
    LUMBRA_MODULE_PARAM(UsbVolume, UsbVolume)
    LUMBRA_MODULE_PARAM(KeyControl, KeyControl)
    LUMBRA_MODULE_PARAM(Link, Link)
    LUMBRA_MODULE_PARAM(EqBypass, EqBypass)
    LUMBRA_MODULE_PARAM(ManualMode, ManualMode)
    LUMBRA_MODULE_PARAM(Scene, Scene)
    LUMBRA_MODULE_PARAM(Word87, Word87)
    LUMBRA_MODULE_PARAM(InputSelect, InputSelect)
    LUMBRA_MODULE_PARAM(MainOutLink, MainOutLink)
    LUMBRA_MODULE_PARAM(AroundLink, AroundLink)
    LUMBRA_MODULE_PARAM(ToMainOutHPFType, ToMainOutHPFType)
    LUMBRA_MODULE_PARAM(ToMainOutHPFFreq, ToMainOutHPFFreq)

    // The band set only (sync of channel 0 into channel 1); no own word, no
    // image word, no flag.
    void CopyFrom(const CAudioMusicData* pOther);

    void LoadFromImage(const CDeviceParamImage& image = gDeviceParamImage) override;
    void StoreToImage(CDeviceParamImage& image = gDeviceParamImage) const override;
};
