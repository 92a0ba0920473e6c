#pragma once
// The Music page's band columns and crossover. The page edits the music
// channel in gMusicChannel, except while the two channels are linked: then
// every band edit goes to the left channel and is copied into the right one
// unmarked, so the unit hears each edit once. The crossover belongs to both
// channels at once: whatever changes it, both channels end up equal and only
// the left channel's word is sent.
#include "pages/bandeditor.h"
#include "pages/partnercopier.h"

class CAudioData;

class CMusicBandEditor : public CBandEditor
{
public:
    CMusicBandEditor(CPageDlg* pPage, const SBandEditorConfig& cfg, CAudioData* pData);

    // The channel the page shows for a requested side: the left one while
    // linked (which then also becomes gMusicChannel), else the side itself.
    static int ShownChannel(int nSide);
    // Binds the columns to a music channel.
    void BindChannel(int nChannel);

protected:
    // While linked gMusicChannel := 0; the columns are bound to gMusicChannel.
    CAudioModuleData* EditedChannel() override;
    // Written to the left channel and copied into the right one unmarked,
    // linked or not.
    void EditXover(EXoverSide eSide, EXoverParam eParam, int nValue) override;
    // The curve view moved the crossover point of the edited channel: the
    // other channel takes the same frequency, and again only the left
    // channel's word stays marked.
    void DragXover(EXoverSide eSide) override;

private:
    CAudioModuleData* Channel(int nChannel) const;

    CAudioData* m_pAudioData;
    CPartnerCopier m_copier;
};
