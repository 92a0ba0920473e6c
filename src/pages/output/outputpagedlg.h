#pragma once
// What the output pages share: a module's parametric EQ with crossover in
// band columns, the mix level and polarity of the five sources (music, MIC,
// echo A, echo B, reverb), the mutes, and on the main, surround, centre and
// sub outputs the limiter and the delay. The main, surround, centre, sub and
// record/score pages differ only in data: their control ids and places,
// which of these controls they have, and which channel each control edits
// (SOutputPageSpec). Their page-table row names the module, its channels,
// the curve view's selector and the link flag of a left/right pair.
//
// Main and surround channels are scene + 2 × side. Their band columns,
// crossover, levels and polarities edit the bound channel; the limiter edits
// the current scene's left channel, the left delay and mute that channel and
// the right ones the scene's right channel, whichever side is bound. While
// the pair is linked, an edit is copied into the other side of the same
// scene (channel XOR 2); a copy into a right-side channel stays on the PC.
// A limiter edit is copied from the scene's left channel, where it was
// stored, so the copy never undoes it. Centre, sub and record/score edit the
// bound channel, except that the centre and sub mute toggles the current
// scene's channel.
#include "pages/eqpagedlg.h"

class CAudioData;
class CXPButton;
struct SPageRow;

// Which channel of the page's module a control shows or edits.
enum class EOutputChannel {
    kBound,      // the channel the page is bound to
    kScene,      // the current scene's channel (main, surround: its left side)
    kSceneRight, // the current scene's right side (scene + 2)
};

struct SOutputPageSpec
{
    static constexpr int kSources = 5; // music, MIC, echo A, echo B, reverb

    int nPage;                 // page-bar index of the page's row in the page table
    SBandEditorConfig bands;

    struct SPicture { int nId; UINT nBitmap; int x, y; };
    SPicture strip{};          // the strip left of the band columns
    SPicture separator{};      // the line between the band columns and the source rows

    // The source rows, 23 dialog units apart from yLevelTop down: caption,
    // value label and slider ids run from nLevelFirst in threes, the phase
    // buttons from nPhaseFirst.
    int nLevelFirst = 0;
    int nPhaseFirst = 0;
    int xLevelCaption = 0, xLevelValue = 0, xPhase = 0, yLevelTop = 0;
    int nMusicScale = 1;       // the music row shows level × scale

    // Mute buttons: the word they toggle, the channel they show and the one
    // they toggle (not always the same).
    struct SMute { int nId, x, y, nSlot, nTextSlot; EOutputChannel eShow, eToggle; };
    SMute mutes[2]{};
    int nMutes = 0;

    // Section captions (UI text group 9); nId −1: none.
    struct SCaption
    {
        int nId = -1;
        int x = 0, y = 0, cx = 0, nTextSlot = 0;
        bool bCentred = false;
    };
    SCaption limitTitle{};
    SCaption xoverTitle{};

    // Limiter rows (threshold, attack, release, ratio) from the threshold
    // caption's id in threes; −1: no limiter.
    int nLimitFirst = -1;
    EOutputChannel eLimit = EOutputChannel::kBound;

    // Delay rows: caption id (value label and slider follow), row top, caption text slot.
    struct SDelay { int nCaption, y, nTextSlot; EOutputChannel eChannel; };
    SDelay delays[2]{};
    int nDelays = 0;
};

// The ids and texts by which the main, surround, centre and sub pages
// differ; they share one template layout.
struct SOutputFamilyIds
{
    int nPage;
    int nBase;              // type-row caption; the band columns follow from here
    int nStrip, nSeparator; // pictures
    int nLevelFirst;        // music level caption
    int nMuteLeft;          // the one mute button of centre and sub
    int nMuteRight = -1;    // −1: none
    int nLimitTitle;
    int nLimitFirst;        // limiter threshold caption
    int nDelayFirst;        // left (or only) delay caption; the right delay's follows three on
    int nXoverTitle;
    int nHpTypeCaption;     // the low-pass type caption follows
    int nHpFreqCaption;     // value label and slider follow; the low-pass row's three on
    int nPhaseFirst;
    int nHpNotify, nLpNotify, nHpDrop, nLpDrop;
    // UI text group 9 slots; −1: no right mute or delay.
    int nLimitTitleSlot, nXoverTitleSlot, nMuteLeftSlot;
    int nMuteRightSlot = -1;
    int nDelayLeftSlot;
    int nDelayRightSlot = -1;
    int nMusicScale = 1;
};
SOutputPageSpec OutputFamilySpec(const SOutputFamilyIds& ids);

class COutputPageDlg : public CEqPageDlg
{
public:
    COutputPageDlg(QWidget* parent, const SOutputPageSpec& spec);

    // Binds nChannel (one outside the module keeps the binding) and refreshes
    // every control; the curve view follows while the page is on screen.
    void UpdateControls(int nChannel) override;
    // Binds nChannel; band columns and curve only.
    void ReloadBands(int nChannel) override;

    int Channel() const { return m_nChannel; }
    int ChannelCount() const;
    CAudioModuleData* ChannelData(int nChannel) const;
    // The channel a rule names now.
    int ChannelOf(EOutputChannel eChannel) const;

    // The value row of a slider (levels, limiter, delays), null for another id.
    CValueRow* ValueRow(int nSliderId) const;

    CXPButton* m_btnPhase[SOutputPageSpec::kSources] = {};
    CXPButton* m_btnMute[2] = {};
    CStaticTrans* m_lblLimitTitle = nullptr;
    CStaticTrans* m_lblXoverTitle = nullptr;

protected:
    void CommitRow(CValueRow& row) override;
    // A disabled page (the tool bar's automatic mode) lies under a wash, so
    // that it reads as locked; its own controls paint as usual.
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool OnPageCommand(int nId, int nCode) override;

private:
    struct SRowRule
    {
        CValueRow* pRow;
        EOutputChannel eChannel;
        bool bCopy; // copied to the partner while linked
    };

    void AddRow(const SValueRowSpec& spec, EOutputChannel eChannel, bool bCopy);
    void BindChannel(int nChannel);
    void BindCurveTo(int nChannel);
    void RefreshSources();
    void ShowMute(int nMute);
    void OnPhaseToggle(int nSource);
    void OnMuteToggle(int nMute);
    const SRowRule* RuleOf(const CValueRow& row) const;

    QWidget* m_pWash = nullptr;
    SOutputPageSpec m_spec;
    const SPageRow* m_pRow = nullptr;
    std::vector<SRowRule> m_rules;
    int m_nChannel = 0;
};
