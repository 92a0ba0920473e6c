#include "pages/input/micpagedlg.h"

#include "controls/statictrans.h"
#include "curve/drawcurve.h"
#include "model/audiodata.h"
#include "model/audiomicdata.h"
#include "pages/pageglobals.h"
#include "pages/uitext.h"

namespace {
constexpr COLORREF kClrSpacer = RGB(43, 50, 56);

// The slider look of every microphone row and of the crossover frequencies.
constexpr UINT kRowChannel = 188, kRowActive = 187, kRowThumb = 248, kRowThumbActive = 247;

SBandEditorConfig MicBandConfig(const SMicPageIds& ids)
{
    SBandEditorConfig k;
    k.nBands = CMicPageDlg::kBands;
    k.nColumns = CMicPageDlg::kColumns;
    k.nTypeLabel = ids.nBase;
    k.nGainLabel = ids.nBase + 1;
    k.nFreqLabel = ids.nBase + 2;
    k.nQLabel = ids.nBase + 3;
    k.nBandButtonFirst = ids.nBase + 4;
    k.nGainFieldFirst = ids.nBase + 12;
    k.nGainSpinFirst = ids.nBase + 20;
    k.nGainSliderFirst = ids.nBase + 28;
    k.nFreqFieldFirst = ids.nBase + 36;
    k.nFreqSpinFirst = ids.nBase + 44;
    k.nQFieldFirst = ids.nBase + 52;
    k.nQSpinFirst = ids.nBase + 60;
    k.nTypeFirst = ids.nBase + 68;
    k.nScrollSlider = ids.nScroll;
    k.bXover = true;
    const int dy = ids.nLowPassDy;
    k.hp = {.nTypeCaption = ids.nHpTypeCaption, .nDrop = ids.nHpDrop, .nNotify = ids.nHpNotify,
            .nFreqCaption = ids.nHpFreqCaption, .nFreqLabel = ids.nHpFreqCaption + 1,
            .nSlider = ids.nHpFreqCaption + 2,
            .xTypeCaption = 454, .yTypeCaption = 46, .xDrop = 470, .yDrop = 44,
            .xFreqCaption = 454, .yFreqCaption = 59, .xFreqLabel = 499, .yFreqLabel = 59,
            .xSlider = 454, .ySlider = 68};
    k.lp = {.nTypeCaption = ids.nLpTypeCaption, .nDrop = ids.nLpDrop, .nNotify = ids.nLpNotify,
            .nFreqCaption = ids.nLpFreqCaption, .nFreqLabel = ids.nLpFreqCaption + 1,
            .nSlider = ids.nLpFreqCaption + 2,
            .xTypeCaption = 454, .yTypeCaption = 82 + dy, .xDrop = 470, .yDrop = 81 + dy,
            .xFreqCaption = 454, .yFreqCaption = 96 + dy, .xFreqLabel = 499, .yFreqLabel = 96 + dy,
            .xSlider = 454, .ySlider = 106 + dy};
    return k;
}

// One microphone row: caption, value label and slider at the template's
// places, over a word of the channel.
SValueRowSpec MicRow(int nCaption, int nSlot, int nMax, SValueFormat f, int nGroup, int nSlot2, int x, int yCaption,
                     int yValue, int ySlider, int xValue, int cxCaption, int dxSlider = 1)
{
    return SValueRowSpec{.nCaptionId = nCaption,
                         .nValueId = nCaption + 1,
                         .nSliderId = nCaption + 2,
                         .nSlot = nSlot,
                         .nMin = 0,
                         .nMax = nMax,
                         .format = f,
                         .nTextGroup = nGroup,
                         .nTextSlot = nSlot2,
                         .xCaption = x,
                         .yCaption = yCaption,
                         .cxCaption = cxCaption,
                         .xValue = xValue,
                         .yValue = yValue,
                         .cxValue = 32,
                         .xSlider = x + dxSlider,
                         .ySlider = ySlider,
                         .nChannel = kRowChannel,
                         .nActive = kRowActive,
                         .nThumb = kRowThumb,
                         .nThumbActive = kRowThumbActive};
}
} // namespace

CMicPageDlg::CMicPageDlg(QWidget* parent, int nChannel, const SMicPageIds& ids, bool bSecond)
    : CEqPageDlg(parent)
    , m_nChannel(nChannel)
{
    using F = SValueFormat;
    const F level{.eKind = F::kStep, .dScale = 0.5, .dOffset = 10.0, .pszUnit = "dBu"};
    const F count{.eKind = F::kIntStep};
    const F limitLevel{.eKind = F::kStep, .dOffset = 34.0, .pszUnit = "dBu"};
    const F gateLevel{.eKind = F::kStep, .dOffset = 90.0, .pszUnit = "dBu"};
    const F attack{.eKind = F::kTable, .pTable = gAttackTimeTable, .nTableCount = kAttackTimeCount, .pszUnit = "ms"};
    const F release{.eKind = F::kPrefixTable, .pTable = gReleaseTable, .nTableCount = kReleaseCount, .pszUnit = "Atkx"};
    const F ratio{.eKind = F::kTable, .pTable = gLimiterRatioTable, .nTableCount = kLimiterRatioCount};

    // Scale strip and separator of the template.
    AddPicture(ids.nDividerA, 237, 28, 6);
    AddPicture(ids.nDividerB, 244, 353, 9);

    SBandEditorConfig cfg = MicBandConfig(ids);
    // On the MIC 2 page the check mark follows the selected band when the window scrolls.
    cfg.bCheckFollowsWindow = bSecond;
    SetEditor(std::make_unique<CBandEditor>(this, cfg));

    using S = CAudioMICData;
    // Caption id (value label and slider follow), word, maximum, format, UI text group and slot, x; y of
    // the caption, value and slider; x of the value, caption width, slider offset from x (1 if left out).
    // clang-format off
    //                 caption              word                 max format      text  x    yCap yVal ySld xVal cx  dx
    AddValueRow(MicRow(ids.nInputLevel,     S::InputLevel,       40, level,      7, 0, 361, 2,   2,   11,  415, 40, 0));
    AddValueRow(MicRow(ids.nFeedback,       S::FeedbackSuppress, 4,  count,      7, 1, 361, 20,  20,  28,  415, 40, 0));
    AddValueRow(MicRow(ids.nLimitThreshold, S::LimitThreshold,   34, limitLevel, 3, 0, 361, 46,  45,  55,  415, 45));
    AddValueRow(MicRow(ids.nLimitAttack,    S::LimitAttack,      19, attack,     3, 1, 361, 63,  63,  72,  415, 45));
    AddValueRow(MicRow(ids.nLimitRelease,   S::LimitRelease,     7,  release,    3, 2, 361, 80,  80,  89,  415, 45));
    AddValueRow(MicRow(ids.nLimitRatio,     S::LimitRatio,       40, ratio,      3, 3, 361, 97,  97,  107, 415, 45));
    AddValueRow(MicRow(ids.nGateThreshold,  S::GateThreshold,    60, gateLevel,  7, 2, 454, 21,  21,  29,  504, 40, 0));
    // The gate's attack and release rows are kept off the page; they still
    // follow the model.
    AddValueRow(MicRow(ids.nGateAttack,     S::GateAttack,       19, attack,     7, 3, 726, 81,  81,  91,  756, 28, 0))
        ->SetVisible(false);
    AddValueRow(MicRow(ids.nGateRelease,    S::GateRelease,      7,  release,    7, 4, 726, 104, 104, 113, 756, 28, 0))
        ->SetVisible(false);
    // clang-format on

    CStaticTrans* limitTitle = AddLabel(ids.nLimitTitle, 381, 37, 39, 8);
    limitTitle->setText(UiText(7, ids.nLimitTitleSlot));
    CStaticTrans* gateTitle = AddLabel(ids.nGateTitle, 474, 7, 46, 8);
    gateTitle->setText(UiText(7, ids.nGateTitleSlot));
    for (const int spacer : {ids.nLimitSpacer, ids.nGateSpacer}) {
        CStaticTrans* lbl = AddLabel(spacer, 725, spacer == ids.nLimitSpacer ? 39 : 51, 47, 9);
        lbl->SetBkColor(kClrSpacer);
        lbl->hide();
    }

    // While linked only MIC 1's words reach the unit: the MIC 1 page keeps
    // its copies on the PC, the MIC 2 page keeps its own edits there and
    // sends the copy.
    SPartnerPolicy policy;
    policy.ePartner = SPartnerPolicy::kOtherOfTwo;
    policy.eClearCopy = bSecond ? SPartnerPolicy::kClearNever : SPartnerPolicy::kClearAlways;
    policy.bClearSource = bSecond;
    SetPartner(
        policy, [this](int c) -> CAudioModuleData* { return m_pAudioData ? m_pAudioData->GetMICData(c) : nullptr; },
        &gMicLink);

    Editor()->SetLanguageTexts();
    BindChannel(nChannel);
}

CAudioModuleData* CMicPageDlg::ChannelData() const
{
    return m_pAudioData ? m_pAudioData->GetMICData(m_nChannel) : nullptr;
}

void CMicPageDlg::BindChannel(int nChannel)
{
    m_nChannel = nChannel;
    Editor()->Bind(ChannelData(), nChannel);
}

void CMicPageDlg::UpdateControls(int nChannel)
{
    (void)nChannel; // each page edits its own microphone
    BindCurve(&CDrawCurve::SetMICChannel, m_nChannel, Editor()->SelBand());
    BindChannel(m_nChannel);
    Editor()->RefreshColumns();
    Editor()->RefreshXover();
    RefreshRows();
}

void CMicPageDlg::ReloadBands(int nChannel)
{
    if (nChannel != 0 && nChannel != 1)
        return;
    BindCurve(&CDrawCurve::SetMICChannel, nChannel, Editor()->SelBand());
    BindChannel(nChannel);
    Editor()->ShowBandWindow(Editor()->FirstBand());
}
