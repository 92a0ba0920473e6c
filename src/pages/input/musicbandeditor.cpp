/*
 * A band editor for the two music channels. It applies every crossover edit to the left channel
 * (0) and then hands the copy to a partner copier registered with gMusicLink. ShownChannel decides
 * which channel a bind or drag reads: while gMusicLink is 1, that is always channel 0.
 */
#include "pages/input/musicbandeditor.h"

#include "model/audiodata.h"
#include "model/filter.h"
#include "pages/pageglobals.h"

namespace {
// The right channel's copies stay on the PC; nothing of the left channel is
// cleared.
SPartnerPolicy MusicPolicy()
{
    SPartnerPolicy p;
    p.ePartner = SPartnerPolicy::kOtherOfTwo;
    p.eClearCopy = SPartnerPolicy::kClearAlways;
    p.bClearSource = false;
    return p;
}

// Recomputes the side's frequency from the index that was just set.
void UpdateXoverFreq(CFilter& side, EXoverSide eSide)
{
    if (eSide == EXoverSide::HighPass)
        side.UpdateHPFFreq();
    else
        side.UpdateLPFFreq();
}
} // namespace

// The copier finds channels through Channel, so it reads m_pAudioData when it copies, not when it
// is built.
CMusicBandEditor::CMusicBandEditor(CPageDlg* pPage, const SBandEditorConfig& cfg, CAudioData* pData)
    : CBandEditor(pPage, cfg)
    , m_pAudioData(pData)
    , m_copier(MusicPolicy(), [this](int c) { return Channel(c); })
{
    SetPartner(&m_copier, &gMusicLink);
}

CAudioModuleData* CMusicBandEditor::Channel(int nChannel) const
{
    return m_pAudioData ? m_pAudioData->GetMusicData(nChannel) : nullptr;
}

// With gMusicLink 1 and nSide 1, gMusicChannel is reset to 0 and 0 is returned. When unlinked,
// nSide comes back unchanged.
int CMusicBandEditor::ShownChannel(int nSide)
{
    if (gMusicLink == 1)
        gMusicChannel = 0;
    return gMusicLink == 1 ? 0 : nSide;
}

void CMusicBandEditor::BindChannel(int nChannel)
{
    Bind(Channel(nChannel), nChannel);
}

// Rebinds the editor as a side effect before returning the bound module.
CAudioModuleData* CMusicBandEditor::EditedChannel()
{
    BindChannel(ShownChannel(gMusicChannel));
    return Bound();
}

void CMusicBandEditor::EditXover(EXoverSide eSide, EXoverParam eParam, int nValue)
{
    CFilter* left = Side(Channel(0), eSide);
    if (!left)
        return;
    if (eParam == EXoverParam::Type) {
        // If the filter refuses the type, this returns before the copy and the redraw.
        if (!left->SetXoverType(static_cast<std::int16_t>(nValue)))
            return;
    } else {
        left->SetXoverFreqIndex(static_cast<std::int16_t>(nValue));
        UpdateXoverFreq(*left, eSide);
    }
    m_copier.CopyXover(0, eSide, eParam, false);
    Redraw(eSide == EXoverSide::HighPass ? HighPassIndex() : LowPassIndex());
}

void CMusicBandEditor::DragXover(EXoverSide eSide)
{
    const int edited = ShownChannel(gMusicChannel);
    BindChannel(edited);
    const CFilter* dragged = Side(Bound(), eSide);
    if (!dragged)
        return;
    ShowXoverFreq(eSide, dragged->GetXoverFreqIndex());
    // A drag on the right channel is the left channel's edit too (marked);
    // the right one then holds the copy, unmarked.
    if (edited == 1) {
        if (CFilter* left = Side(Channel(0), eSide)) {
            left->SetXoverFreqIndex(dragged->GetXoverFreqIndex());
            UpdateXoverFreq(*left, eSide);
        }
    }
    // The copy runs from channel 0 whichever channel was dragged.
    m_copier.CopyXover(0, eSide, EXoverParam::Freq, false);
    Redraw(eSide == EXoverSide::HighPass ? HighPassIndex() : LowPassIndex());
}
