/*
 * Builds and drives the output pages from one spec. OutputFamilySpec turns a family's id block
 * into an SOutputPageSpec, and the COutputPageDlg constructor creates the band editor plus the
 * level, phase, mute, limiter and delay controls from it. Each value row is recorded with a rule
 * that names the channel it edits (the bound channel, the current scene, or the scene's right
 * side) and says whether its edits copy to a linked partner. UpdateControls rebinds and refreshes
 * every row from its rule's channel, while CommitRow and the toggle handlers write model words. A
 * translucent wash covers the page while it is disabled.
 */
#include "pages/output/outputpagedlg.h"

#include <QEvent>

#include "controls/comboxbtn.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "model/audioarounddata.h"
#include "model/audiodata.h"
#include "model/datadefine.h"
#include "pages/pageglobals.h"
#include "pages/pagetable.h"
#include "pages/uitext.h"

namespace {
constexpr UINT IDB_PHASE = 159;
constexpr UINT IDB_MUTE_OFF = 192, IDB_MUTE_ON = 228;
constexpr UINT IDB_LEVEL_CHANNEL = 182, IDB_LEVEL_ACTIVE = 181;
constexpr UINT IDB_VALUE_CHANNEL = 184, IDB_VALUE_ACTIVE = 183;
constexpr UINT IDB_THUMB = 252, IDB_THUMB_ACTIVE = 251;
constexpr COLORREF kClrMuted = RGB(255, 0, 0);
constexpr int kWashAlpha = 150;
constexpr int kRowDy = 23;
constexpr int kLevelMax = 200;

// The page rows as data; the page windows of the running table are not needed.
const CPageTable& PageRows()
{
    // The table is built once on the first call and shared by every output page.
    static const CPageTable rows;
    return rows;
}

// One row: caption, value label and slider (its top ten units below the
// caption) over one word.
SValueRowSpec RowSpec(int nCaption, int nSlot, int nMax, const SValueFormat& f, int nTextGroup, int nTextSlot, int x,
                      int y, int cxCaption, int xValue, int cxValue, UINT nChannel, UINT nActive)
{
    // The ids are consecutive: caption n, value n + 1 and slider n + 2, which is why the level and
    // limiter rows below step their first id by 3. For example, caption 2967 gives value 2968 and
    // slider 2969. The value label sits on the caption's line, and the slider shares the caption's
    // x.
    return SValueRowSpec{.nCaptionId = nCaption,
                         .nValueId = nCaption + 1,
                         .nSliderId = nCaption + 2,
                         .nSlot = nSlot,
                         .nMin = 0,
                         .nMax = nMax,
                         .format = f,
                         .nTextGroup = nTextGroup,
                         .nTextSlot = nTextSlot,
                         .xCaption = x,
                         .yCaption = y,
                         .cxCaption = cxCaption,
                         .xValue = xValue,
                         .yValue = y,
                         .cxValue = cxValue,
                         .xSlider = x,
                         .ySlider = y + 10,
                         .nChannel = nChannel,
                         .nActive = nActive,
                         .nThumb = IDB_THUMB,
                         .nThumbActive = IDB_THUMB_ACTIVE};
}
} // namespace

SOutputPageSpec OutputFamilySpec(const SOutputFamilyIds& ids)
{
    using C = EOutputChannel;
    SOutputPageSpec s;
    s.nPage = ids.nPage;

    SBandEditorConfig& k = s.bands;
    // The band editor's ids are fixed offsets from nBase, with five of each per column. For nBase
    // 3200, the band buttons are 3204 to 3208, the gain fields 3209 to 3213, the type buttons
    // start at 3244 and the scroll slider is 3264.
    const int b = ids.nBase;
    k.nBands = 10;
    k.nColumns = 5;
    k.nTypeLabel = b;
    k.nGainLabel = b + 1;
    k.nFreqLabel = b + 2;
    k.nQLabel = b + 3;
    k.nBandButtonFirst = b + 4;
    k.nGainFieldFirst = b + 9;
    k.nGainSpinFirst = b + 14;
    k.nGainSliderFirst = b + 19;
    k.nFreqFieldFirst = b + 24;
    k.nFreqSpinFirst = b + 29;
    k.nQFieldFirst = b + 34;
    k.nQSpinFirst = b + 39;
    k.nTypeFirst = b + 44;
    k.nScrollSlider = b + 64;
    k.nScrollChannel = 202;
    k.nScrollActive = 201;
    k.bXover = true;
    // The high-pass frequency caption, label and slider take hp, hp + 1 and hp + 2.
    const int hp = ids.nHpFreqCaption;
    // The type buttons stand further left than the template's, wide enough
    // for the longest type name.
    k.hp = {.nTypeCaption = ids.nHpTypeCaption, .nDrop = ids.nHpDrop, .nNotify = ids.nHpNotify,
            .nFreqCaption = hp, .nFreqLabel = hp + 1, .nSlider = hp + 2,
            .xTypeCaption = 447, .yTypeCaption = 51, .xDrop = 474, .yDrop = 50,
            .xFreqCaption = 447, .yFreqCaption = 64, .xFreqLabel = 492, .yFreqLabel = 64,
            .xSlider = 447, .ySlider = 74};
    // The low-pass controls follow the high-pass ones: type caption + 1, then frequency caption,
    // label and slider at hp + 3 to hp + 5.
    k.lp = {.nTypeCaption = ids.nHpTypeCaption + 1, .nDrop = ids.nLpDrop, .nNotify = ids.nLpNotify,
            .nFreqCaption = hp + 3, .nFreqLabel = hp + 4, .nSlider = hp + 5,
            .xTypeCaption = 447, .yTypeCaption = 87, .xDrop = 474, .yDrop = 86,
            .xFreqCaption = 447, .yFreqCaption = 98, .xFreqLabel = 492, .yFreqLabel = 98,
            .xSlider = 447, .ySlider = 107};
    k.nXoverChannel = IDB_VALUE_CHANNEL;
    k.nXoverActive = IDB_VALUE_ACTIVE;
    k.nXoverThumb = IDB_THUMB;
    k.nXoverThumbActive = IDB_THUMB_ACTIVE;
    k.bCheckFollowsWindow = true;
    k.bCopyXoverDrags = true;

    s.strip = {ids.nStrip, 237, 28, 6};
    s.separator = {ids.nSeparator, 244, 237, 9};
    s.nLevelFirst = ids.nLevelFirst;
    s.nPhaseFirst = ids.nPhaseFirst;
    s.xLevelCaption = 244;
    s.xLevelValue = 307;
    s.xPhase = 330;
    s.yLevelTop = 4;
    s.nMusicScale = ids.nMusicScale;

    // Main and surround have a left and a right side; centre and sub one
    // set per scene, whose mute still toggles the current scene's channel.
    const bool bSides = ids.nMuteRight >= 0;
    const int mute = outputchannel::Mute;
    // With a right mute id, the left mute and delay use the current scene's channel and the right
    // ones use scene + 2 (see ChannelOf).
    if (bSides) {
        s.mutes[0] = {.nId = ids.nMuteLeft, .x = 357, .y = 4, .nSlot = mute, .nTextSlot = ids.nMuteLeftSlot,
                      .eShow = C::kScene, .eToggle = C::kScene};
        s.mutes[1] = {.nId = ids.nMuteRight, .x = 399, .y = 4, .nSlot = mute, .nTextSlot = ids.nMuteRightSlot,
                      .eShow = C::kSceneRight, .eToggle = C::kSceneRight};
        s.nMutes = 2;
        // The two delay rows are 19 units apart, at y 4 and y 23. The right delay's caption id is
        // 3 past the left one because each row takes three ids.
        s.delays[0] = {ids.nDelayFirst, 4, ids.nDelayLeftSlot, C::kScene};
        s.delays[1] = {ids.nDelayFirst + 3, 23, ids.nDelayRightSlot, C::kSceneRight};
        s.nDelays = 2;
    } else {
        // On a one-sided page the button shows the bound channel's word, while a click toggles the
        // current scene's channel.
        s.mutes[0] = {.nId = ids.nMuteLeft, .x = 374, .y = 4, .nSlot = mute, .nTextSlot = ids.nMuteLeftSlot,
                      .eShow = C::kBound, .eToggle = C::kScene};
        s.nMutes = 1;
        s.delays[0] = {ids.nDelayFirst, 4, ids.nDelayLeftSlot, C::kBound};
        s.nDelays = 1;
    }
    s.limitTitle = {.nId = ids.nLimitTitle, .x = 374, .y = 18, .cx = 50, .nTextSlot = ids.nLimitTitleSlot};
    s.xoverTitle = {.nId = ids.nXoverTitle, .x = 470, .y = 40, .cx = 50, .nTextSlot = ids.nXoverTitleSlot};
    s.nLimitFirst = ids.nLimitFirst;
    // The limiter rows follow the same side rule as the left mute.
    s.eLimit = bSides ? C::kScene : C::kBound;
    return s;
}

// m_pRow may be null. In that case ChannelCount is 0 and every ChannelData lookup returns null, so
// refreshes and edits change nothing.
COutputPageDlg::COutputPageDlg(QWidget* parent, const SOutputPageSpec& spec)
    : CEqPageDlg(parent)
    , m_spec(spec)
    , m_pRow(PageRows().Row(spec.nPage))
{
    using F = SValueFormat;
    using C = EOutputChannel;
    // A picture is added only when its id is positive.
    for (const SOutputPageSpec::SPicture& pic : {spec.strip, spec.separator})
        if (pic.nId > 0)
            AddPicture(pic.nId, pic.nBitmap, pic.x, pic.y);

    SetEditor(std::make_unique<CBandEditor>(this, spec.bands));
    CBandEditor& e = *Editor();
    // Before the first refresh no band caption is marked; the check marks band 1.
    for (CXPButton* btn : e.m_btnBand)
        if (btn)
            btn->SetTextColor(kClrButtonText);

    // Each source gets one level row and one phase button, kRowDy (23) units apart; for example,
    // source 1 sits at y 4 + 23 = 27. Source k's level edits word MusicLevel + 2k and its phase
    // edits MusicPhase + 2k. Only source 0 uses nMusicScale as its display scale.
    for (int k = 0; k < SOutputPageSpec::kSources; ++k) {
        const int y = spec.yLevelTop + kRowDy * k;
        const F level{.eKind = F::kIntStep, .dScale = k == 0 ? double(spec.nMusicScale) : 1.0, .pszUnit = "%"};
        AddRow(RowSpec(spec.nLevelFirst + 3 * k, outputchannel::MusicLevel + 2 * k, kLevelMax, level, 9, k,
                       spec.xLevelCaption, y, 50, spec.xLevelValue, 30, IDB_LEVEL_CHANNEL, IDB_LEVEL_ACTIVE),
               C::kBound, true);
        // The phase button sits beside the slider, 10 units below the row's caption.
        m_btnPhase[k] = AddButton(spec.nPhaseFirst + k, spec.xPhase, y + 10, IDB_PHASE, IDB_PHASE, QStringLiteral("-"));
        m_btnPhase[k]->SetCheck(1);
    }
    for (int i = 0; i < spec.nMutes; ++i) {
        const SOutputPageSpec::SMute& m = spec.mutes[i];
        m_btnMute[i] = AddButton(m.nId, m.x, m.y, IDB_MUTE_OFF, IDB_MUTE_ON, UiText(9, m.nTextSlot));
        m_btnMute[i]->SetSmallFont(true); // "Cen Mute" and "Sub Mute" fit the button only so
        m_btnMute[i]->SetCheck(1);
    }

    // A caption with a negative id is skipped, and its member stays null.
    auto title = [this](const SOutputPageSpec::SCaption& t) -> CStaticTrans* {
        if (t.nId < 0)
            return nullptr;
        CStaticTrans* lbl = AddLabel(t.nId, t.x, t.y, t.cx, 8, kClrCaption,
                                     t.bCentred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        lbl->setText(UiText(9, t.nTextSlot));
        return lbl;
    };
    m_lblLimitTitle = title(spec.limitTitle);
    m_lblXoverTitle = title(spec.xoverTitle);

    // Limiter rows exist only when the family gives a positive nLimitFirst. Each table row's
    // maximum is its table's last index, and the threshold row has 35 steps, from 0 to 34.
    if (spec.nLimitFirst > 0) {
        // clang-format off
        const F limits[4] = {
            // kind           scale  offset  table               count               unit
            {F::kStep,        1.0,   20.0,   nullptr,            0,                  "dBu"},
            {F::kTable,       1.0,   0.0,    gAttackTimeTable,   kAttackTimeCount,   "ms"},
            {F::kPrefixTable, 1.0,   0.0,    gReleaseTable,      kReleaseCount,      "Atkx"},
            {F::kTable,       1.0,   0.0,    gLimiterRatioTable, kLimiterRatioCount, ""},
        };
        // clang-format on
        const int max[4] = {34, kAttackTimeCount - 1, kReleaseCount - 1, kLimiterRatioCount - 1};
        // The limiter words are consecutive from LimitThreshold and take the four formats above in
        // order. The rows start at y 27 and are 23 units apart; they edit the limiter's side
        // channel and copy to a partner.
        for (int i = 0; i < 4; ++i)
            AddRow(RowSpec(spec.nLimitFirst + 3 * i, outputchannel::LimitThreshold + i, max[i], limits[i], 3, i, 350,
                           27 + kRowDy * i, 45, 405, 32, IDB_VALUE_CHANNEL, IDB_VALUE_ACTIVE),
                   spec.eLimit, true);
    }
    // The delay word runs from 0 to 500 and is shown at a 0.1 scale in ms. Delay rows are never
    // copied to a partner (bCopy is false).
    const F delay{.eKind = F::kStep, .dScale = 0.1, .pszUnit = "ms"};
    for (int i = 0; i < spec.nDelays; ++i) {
        const SOutputPageSpec::SDelay& d = spec.delays[i];
        AddRow(RowSpec(d.nCaption, outputchannel::Delay, 500, delay, 9, d.nTextSlot, 447, d.y, 40, 496, 30,
                       IDB_VALUE_CHANNEL, IDB_VALUE_ACTIVE),
               d.eChannel, false);
    }

    // A linked pair's copies land on the other side of the same scene; those
    // into the right side stay on the PC.
    if (m_pRow && m_pRow->pLink) {
        const SPartnerPolicy policy{SPartnerPolicy::kOtherSide, SPartnerPolicy::kClearRightSide, false};
        SetPartner(policy, [this](int c) { return ChannelData(c); }, m_pRow->pLink);
    }
    e.SetLanguageTexts();
    // Binding channel 0 gives the editor data before the first UpdateControls.
    BindChannel(0);

    // The wash is a cover in the page's inner colour at alpha 150 of 255 that lets mouse events
    // through. It stays hidden until the page is disabled.
    m_pWash = new QWidget(this);
    m_pWash->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = m_pWash->palette();
    QColor wash = ColorFromRef(kClrPageInner);
    wash.setAlpha(kWashAlpha);
    pal.setColor(QPalette::Window, wash);
    m_pWash->setPalette(pal);
    m_pWash->setAutoFillBackground(true);
    m_pWash->setGeometry(rect());
    m_pWash->hide();
}

void COutputPageDlg::changeEvent(QEvent* e)
{
    // Raising the wash keeps it above any children created after it.
    if (e->type() == QEvent::EnabledChange && m_pWash) {
        m_pWash->setVisible(!isEnabled());
        m_pWash->raise();
    }
    CEqPageDlg::changeEvent(e);
}

void COutputPageDlg::resizeEvent(QResizeEvent* e)
{
    if (m_pWash)
        m_pWash->setGeometry(rect());
    CEqPageDlg::resizeEvent(e);
}

void COutputPageDlg::AddRow(const SValueRowSpec& spec, EOutputChannel eChannel, bool bCopy)
{
    // RuleOf searches these rules linearly by row pointer. A value row added without AddRow has no
    // rule, so CommitRow ignores it.
    m_rules.push_back({AddValueRow(spec), eChannel, bCopy});
}

int COutputPageDlg::ChannelCount() const
{
    return m_pRow ? m_pRow->nModuleCount : 0;
}

CAudioModuleData* COutputPageDlg::ChannelData(int nChannel) const
{
    if (!m_pRow || nChannel < 0 || nChannel >= ChannelCount())
        return nullptr;
    return CPageTable::Instance(*m_pRow, m_pAudioData, nChannel);
}

// kScene uses CurrentScene() as the channel index and kSceneRight uses CurrentScene() + 2; for
// example, scene 1 gives channels 1 and 3. kBound gives the page's bound channel.
int COutputPageDlg::ChannelOf(EOutputChannel eChannel) const
{
    switch (eChannel) {
    case EOutputChannel::kScene: return CurrentScene();
    case EOutputChannel::kSceneRight: return CurrentScene() + 2;
    case EOutputChannel::kBound: break;
    }
    return m_nChannel;
}

CValueRow* COutputPageDlg::ValueRow(int nSliderId) const
{
    return RowOfSlider(nSliderId);
}

const COutputPageDlg::SRowRule* COutputPageDlg::RuleOf(const CValueRow& row) const
{
    for (const SRowRule& r : m_rules)
        if (r.pRow == &row)
            return &r;
    return nullptr;
}

// ---- binding and refresh

void COutputPageDlg::BindChannel(int nChannel)
{
    m_nChannel = nChannel;
    Editor()->Bind(ChannelData(nChannel), nChannel);
}

void COutputPageDlg::BindCurveTo(int nChannel)
{
    if (m_pRow && m_pRow->pfnCurve)
        BindCurve(m_pRow->pfnCurve, nChannel, Editor()->SelBand());
}

// A channel with no data falls back to the bound one. The curve and the channel are bound first;
// then the columns, the crossover, the phase texts, every ruled row (each from its own rule's
// channel) and the mutes are refreshed.
void COutputPageDlg::UpdateControls(int nChannel)
{
    if (!ChannelData(nChannel))
        nChannel = m_nChannel;
    BindCurveTo(nChannel);
    BindChannel(nChannel);
    CBandEditor& e = *Editor();
    e.RefreshColumns();
    e.RefreshXover();
    RefreshSources();
    for (const SRowRule& r : m_rules)
        if (const CAudioModuleData* d = ChannelData(ChannelOf(r.eChannel)))
            r.pRow->Refresh(*d);
    for (int i = 0; i < m_spec.nMutes; ++i)
        ShowMute(i);
}

// Unlike UpdateControls, this only rebinds and reopens the band window at the editor's first band;
// rows and mutes keep their shown values.
void COutputPageDlg::ReloadBands(int nChannel)
{
    if (!ChannelData(nChannel))
        nChannel = m_nChannel;
    BindCurveTo(nChannel);
    BindChannel(nChannel);
    Editor()->ShowBandWindow(Editor()->FirstBand());
}

void COutputPageDlg::RefreshSources()
{
    const CAudioModuleData* d = ChannelData(m_nChannel);
    if (!d)
        return;
    // A nonzero phase word shows "+" and zero shows "-".
    for (int k = 0; k < SOutputPageSpec::kSources; ++k)
        m_btnPhase[k]->setText(d->GetWord(outputchannel::MusicPhase + 2 * k) != 0 ? QStringLiteral("+")
                                                                                 : QStringLiteral("-"));
}

void COutputPageDlg::ShowMute(int nMute)
{
    const SOutputPageSpec::SMute& m = m_spec.mutes[nMute];
    const CAudioModuleData* d = ChannelData(ChannelOf(m.eShow));
    if (!d)
        return;
    const bool bMuted = d->GetWord(m.nSlot) != 0;
    // Colour first: the check state repaints with the current colour.
    m_btnMute[nMute]->SetTextColor(bMuted ? kClrMuted : kClrButtonText);
    m_btnMute[nMute]->SetCheck(bMuted ? 1 : 0);
}

// ---- edits

void COutputPageDlg::CommitRow(CValueRow& row)
{
    // The row's rule picks the target channel, and a row with no rule or no channel data writes
    // nothing. Only rows marked for copying reach the partner, and only while the pair is linked.
    const SRowRule* rule = RuleOf(row);
    if (!rule)
        return;
    const int nChannel = ChannelOf(rule->eChannel);
    CAudioModuleData* d = ChannelData(nChannel);
    if (!d)
        return;
    row.Commit(*d);
    if (rule->bCopy && IsLinked())
        Copier()->CopyWord(nChannel, row.Spec().nSlot, false);
}

void COutputPageDlg::OnPhaseToggle(int nSource)
{
    CAudioModuleData* d = ChannelData(m_nChannel);
    if (!d)
        return;
    const int slot = outputchannel::MusicPhase + 2 * nSource;
    // The new value comes from the model word: 0 becomes 1 and anything else becomes 0. The button
    // text, the model and the partner copy all follow that new value.
    const int v = d->GetWord(slot) == 0 ? 1 : 0;
    m_btnPhase[nSource]->setText(v ? QStringLiteral("+") : QStringLiteral("-"));
    d->SetWord(slot, static_cast<std::int16_t>(v));
    if (IsLinked())
        Copier()->CopyWord(m_nChannel, slot, false);
}

void COutputPageDlg::OnMuteToggle(int nMute)
{
    const SOutputPageSpec::SMute& m = m_spec.mutes[nMute];
    CAudioModuleData* d = ChannelData(ChannelOf(m.eToggle));
    if (!d)
        return;
    // Decided from the model's word, never from the button.
    const int v = d->GetWord(m.nSlot) == 0 ? 1 : 0;
    // Unlike a phase change, a mute change is never copied to a partner.
    m_btnMute[nMute]->SetTextColor(v ? kClrMuted : kClrButtonText);
    m_btnMute[nMute]->SetCheck(v);
    d->SetWord(m.nSlot, static_cast<std::int16_t>(v));
}

bool COutputPageDlg::OnPageCommand(int nId, int nCode)
{
    // Only notification code 0 is handled. The phase ids form a block of kSources from
    // nPhaseFirst; with nPhaseFirst 3014, source k is 3014 + k.
    if (nCode != 0)
        return false;
    const int k = nId - m_spec.nPhaseFirst;
    if (k >= 0 && k < SOutputPageSpec::kSources) {
        OnPhaseToggle(k);
        return true;
    }
    for (int i = 0; i < m_spec.nMutes; ++i) {
        if (nId == m_spec.mutes[i].nId) {
            OnMuteToggle(i);
            return true;
        }
    }
    // False means the id belongs to none of this page's phase or mute buttons.
    return false;
}
