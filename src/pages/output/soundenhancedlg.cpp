#include "pages/output/soundenhancedlg.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>

#include "controls/comboxbtn.h"
#include "controls/numedit.h"
#include "controls/numspin.h"
#include "controls/statictrans.h"
#include "controls/sxgroupbox.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "link/codec/linkstate.h"
#include "model/audiodata.h"
#include "model/audiosoundenhancedata.h"
#include "model/audiosystemdata.h"
#include "model/datadefine.h"
#include "model/deviceparamimage.h"
#include "model/filter.h"
#include "pages/bandeditor.h"
#include "pages/pageglobals.h"
#include "pages/stringutil.h"
#include "pages/uitext.h"
#include "pages/valuerow.h"
#include "platform/messages.h"
#include "platform/prompt.h"

namespace {
using S = CAudioSoundEnhanceData;

constexpr UINT IDB_LOAD = 226, IDB_LOAD_ON = 227;
constexpr COLORREF kClrModeTitleBk = RGB(44, 72, 91);
constexpr COLORREF kClrModeTitle = RGB(83, 193, 209);
constexpr COLORREF kClrLoadText = RGB(76, 123, 144);
constexpr int kGainSteps = 5;

// Field ranges (gain indexes) of the three columns: a maximum at or above
// 0 dB, the current gain, a minimum at or below 0 dB. So a row's limits
// never cross.
constexpr int kMin[CSoundEnhanceDlg::kColumns] = {120, 60, 60};
constexpr int kMax[CSoundEnhanceDlg::kColumns] = {180, 180, 120};
constexpr int kMaxGainColumn = 0, kCurrentColumn = 1, kMaxDecayColumn = 2;

// Template places (dialog units).
constexpr int kRowY[3] = {39, 54, 69};
constexpr int kFieldX[2][3] = {{51, 86, 120}, {191, 226, 260}};
constexpr int kFieldWidth = 26;
// The outer headers ("Max Gain", "Max Decay") take the room the short middle
// one ("Current") leaves them.
constexpr int kHeaderWidth[CSoundEnhanceDlg::kColumns] = {36, 28, 36};

// Shown without the padding of its 20-byte field, as the user modes are.
QString HideModeName(int i)
{
    return CharsToShownText(gHideModeNames[i], image::kModeNameLen);
}
} // namespace

CSoundEnhanceDlg::CSoundEnhanceDlg(QWidget* parent)
    : CPageDlg(parent, 960, 220, kClrPageBk, kPaintInset)
{
    if (gAudioData) {
        m_pSoundEnhanceData = &gAudioData->m_dataSoundEnhance;
        m_pSystemData = &gAudioData->m_dataSystem;
    }
    CreateControls();
}

void CSoundEnhanceDlg::CreateControls()
{
    m_grpLimit = new CSxGroupBox(this);
    m_grpLimit->SetDlgCtrlID(IDC_SE_GROUP);
    m_grpLimit->setGeometry(CDialogUnits::ToPixelRect(10, 8, 283, 89));
    m_grpLimit->SetTextColor(kClrCaption, false);
    m_grpLimit->SetLineColor(kClrCaption, false);
    m_grpLimit->SetText(UiText(10, 0), false);

    const Qt::Alignment centred = Qt::AlignCenter;
    for (int eq = 0; eq < 2; ++eq) {
        const int x0 = eq == 0 ? 18 : 158;
        AddLabel(4445 + eq, x0, 26, 28, 8, kClrCaption, centred)->setText(UiText(10, 12 + eq));
        // Column headers centred over their fields, clear of each other and
        // of the block's header.
        for (int k = 0; k < kColumns; ++k)
            AddLabel((eq == 0 ? 4406 : 4448) + k, kFieldX[eq][k] + kFieldWidth / 2 - kHeaderWidth[k] / 2, 26,
                     kHeaderWidth[k], 8, kClrCaption, centred)
                ->setText(UiText(10, 3 + k));
        for (int b = 0; b < S::kBandsPerEq; ++b)
            AddLabel(4400 + 3 * eq + b, x0, kRowY[b] + 1, 28, 8, kClrCaption, centred)
                ->setText(UiText(10, 6 + 3 * eq + b));
    }
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kColumns; ++k) {
            const int n = kColumns * r + k;
            CNumEdit* edit = AddNumField(IDC_SE_FIELD_FIRST + n, kFieldX[r / 3][k], kRowY[r % 3], kFieldWidth, 10);
            edit->SetStep(0.2);
            edit->SetOffset(24.0);
            edit->SetMode(CNumEdit::MODE_STEP_CLAMPED);
            m_editCell[r][k] = edit;
            m_spinCell[r][k] = AddSpin(IDC_SE_SPIN_FIRST + n, edit, kMin[k], kMax[k]);
        }
    }

    AddLabel(IDC_SE_GAIN_STEP_CAPTION, 301, 10, 36, 8)->setText(UiText(10, 1));
    m_cmbGainStep = AddDropList(IDC_SE_GAIN_STEP, 339, 8, IDC_SE_GAIN_STEP_LIST,
                                {QStringLiteral("0.2"), QStringLiteral("0.4"), QStringLiteral("0.6"),
                                 QStringLiteral("0.8"), QStringLiteral("1.0")});

    m_lblModeTitle = AddLabel(IDC_SE_MODE_TITLE, 301, 29, 110, 10, kClrModeTitle);
    m_lblModeTitle->SetBkColor(kClrModeTitleBk);
    m_lblModeTitle->setText(UiText(11, 33));
    m_lblMode = AddLabel(IDC_SE_MODE_CAPTION, 303, 48, 17, 8);
    m_lblMode->setText(UiText(11, 21));
    m_cmbMode = new QComboBox(this);
    m_cmbMode->setGeometry(CDialogUnits::ToPixelRect(322, 46, 89, 12));
    m_cmbMode->setMaxVisibleItems(8);
    m_btnLoadMode = AddButton(IDC_SE_LOAD_MODE, 302, 65, IDB_LOAD, IDB_LOAD_ON, UiText(11, 23), kClrLoadText);
    m_btnLoadMode->SetCheck(0);
}

CFilter* CSoundEnhanceDlg::Band(int nRow) const
{
    if (!m_pSoundEnhanceData || nRow < 0 || nRow >= kRows)
        return nullptr;
    const int b = nRow % S::kBandsPerEq;
    return nRow < S::kBandsPerEq ? m_pSoundEnhanceData->GetMusicFilter(b) : m_pSoundEnhanceData->GetMicFilter(b);
}

// ---- refresh

void CSoundEnhanceDlg::FillModeList()
{
    const QSignalBlocker block(m_cmbMode);
    m_cmbMode->clear();
    for (int i = 0; i < image::kModeCount; ++i)
        m_cmbMode->addItem(QString::number(i + 1) + QLatin1Char('-') + HideModeName(i));
}

void CSoundEnhanceDlg::UpdateControls(int)
{
    BindCurve(&CDrawCurve::SetSoundEnhanceMusicChannel, 0, m_nMusicSelBand);
    if (!m_pSoundEnhanceData || !m_pSystemData)
        return;

    // A gain step the unit sent outside the list is shown as unknown and
    // steps the fields by one index.
    const int step = m_pSoundEnhanceData->GetGainStep();
    const bool bKnownStep = step >= 0 && step < kGainSteps;
    if (bKnownStep)
        m_cmbGainStep->SetCurSel(step);
    else
        m_cmbGainStep->setText(UnknownValueText());
    for (auto& row : m_editCell)
        for (CNumEdit* edit : row)
            edit->SetStepMultiplier(bKnownStep ? step + 1 : 1);

    for (int r = 0; r < kRows; ++r) {
        ShowInSpin(m_spinCell[r][kMaxGainColumn], m_pSoundEnhanceData->GetWord(S::MaxGainSlot(r)));
        if (const CFilter* f = Band(r))
            ShowInSpin(m_spinCell[r][kCurrentColumn], f->GetGainIndex());
        ShowInSpin(m_spinCell[r][kMaxDecayColumn], m_pSoundEnhanceData->GetWord(S::MaxDecaySlot(r)));
    }

    const bool bModeBlock = gOnline && gModeLoadDisabled == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{m_lblModeTitle, m_lblMode, m_cmbMode, m_btnLoadMode})
        w->setVisible(bModeBlock);
    FillModeList();
    // A hidden mode the unit reports outside 0..15 leaves no mode chosen.
    gHideCurMode = m_pSystemData->GetHideCurMode();
    m_cmbMode->setCurrentIndex(image::IsModeIndex(gHideCurMode) ? gHideCurMode : -1);
}

// ---- edits

void CSoundEnhanceDlg::Redraw(int nBand)
{
    if (gDrawCurve)
        gDrawCurve->ScheduleUpdate(nBand);
}

// The curve view shows the EQ edited last: an edit of the other EQ than the
// one drawn takes the view over.
void CSoundEnhanceDlg::TakeCurve(bool bMic)
{
    const int nWanted = bMic ? kEqSoundEnhanceMic : kEqSoundEnhanceMusic;
    const int nOther = bMic ? kEqSoundEnhanceMusic : kEqSoundEnhanceMic;
    if (gCurEqPage != nOther)
        return;
    gCurEqPage = nWanted;
    if (bMic)
        BindCurve(&CDrawCurve::SetSoundEnhanceMicChannel, 0, m_nMicSelBand);
    else
        BindCurve(&CDrawCurve::SetSoundEnhanceMusicChannel, 0, m_nMusicSelBand);
}

void CSoundEnhanceDlg::OnLimitCommand(int r, int k)
{
    CFilter* band = Band(r);
    if (!band)
        return;
    const bool bMic = r >= S::kBandsPerEq;
    const int b = r % S::kBandsPerEq;
    TakeCurve(bMic);
    int& nSel = bMic ? m_nMicSelBand : m_nMusicSelBand;
    nSel = b;
    // The gain the band now holds, shown as a fresh refresh shows it: "--"
    // where it lies outside the Current field's range (the unit's limit
    // words may hold it there), never the text the user typed.
    auto setGain = [&](int c) {
        band->SetGainIndex(static_cast<std::int16_t>(c));
        band->UpdateGain();
        ShowInSpin(m_spinCell[r][kCurrentColumn], band->GetGainIndex());
        Redraw(b);
    };
    const int upper = m_pSoundEnhanceData->GetWord(S::MaxGainSlot(r));
    const int lower = m_pSoundEnhanceData->GetWord(S::MaxDecaySlot(r));
    const int c = band->GetGainIndex();

    switch (k) {
    case kMaxGainColumn: {
        // A maximum lowered under the gain takes the gain down with it.
        const int g = m_spinCell[r][k]->GetPos32();
        if (c > g)
            setGain(HoldBetweenLimits(c, g, lower));
        m_pSoundEnhanceData->SetMaxGainLimit(r, static_cast<std::int16_t>(g));
        break;
    }
    case kMaxDecayColumn: {
        // A minimum raised over the gain takes the gain up, but never above
        // the row's maximum word where that lies below the new minimum.
        const int d = m_spinCell[r][k]->GetPos32();
        if (c < d)
            setGain(HoldBetweenLimits(c, upper, d));
        m_pSoundEnhanceData->SetMaxDecayLimit(r, static_cast<std::int16_t>(d));
        break;
    }
    case kCurrentColumn:
        // Between the unit's own limit words, also where they lie outside
        // the limit fields' ranges (those fields then read "--"). Written
        // also when it did not change.
        setGain(m_pSoundEnhanceData->HoldGain(r, m_spinCell[r][k]->GetPos32()));
        break;
    default: break;
    }
}

void CSoundEnhanceDlg::OnGainStepChosen(int nIndex)
{
    if (!m_pSoundEnhanceData || nIndex < 0 || nIndex >= kGainSteps)
        return;
    m_pSoundEnhanceData->SetGainStep(static_cast<std::int16_t>(nIndex));
    UpdateControls(0);
}

void CSoundEnhanceDlg::LoadDeviceMode()
{
    if (!gOnline) {
        CPrompt::MessageBox(this, UiText(13, 2), UiText(13, 3), CPrompt::Ok);
        return;
    }
    // The mode chosen in the list; none chosen, nothing to recall.
    const int mode = m_cmbMode->currentIndex();
    if (!image::IsModeIndex(mode) || !m_pSystemData)
        return;
    const QString question =
        UiText(13, 0) + QString::number(mode + 1) + QLatin1Char('-') + HideModeName(mode) + QLatin1Char('?');
    if (CPrompt::MessageBox(this, question, QStringLiteral("Confirm"), CPrompt::OkCancel) != CPrompt::IdOk)
        return;
    // The unit's current hidden mode from now on, also for the next refresh.
    gHideCurMode = mode;
    m_pSystemData->SetHideCurMode(static_cast<std::int16_t>(mode));
    SendToParent(WM_RECALL_HIDE_MODE, 0, mode + 1);
}

LRESULT CSoundEnhanceDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        const int id = int(LOWORD(wParam));
        if (HIWORD(wParam) != 0)
            return 0;
        constexpr int kCells = kRows * kColumns;
        for (const int first : {int(IDC_SE_FIELD_FIRST), int(IDC_SE_SPIN_FIRST)}) {
            const int n = id - first;
            if (n >= 0 && n < kCells) {
                OnLimitCommand(n / kColumns, n % kColumns);
                return 0;
            }
        }
        if (id == IDC_SE_LOAD_MODE)
            LoadDeviceMode();
        return 0;
    }
    case WM_DROPLIST_SELECT:
        if (int(wParam) == IDC_SE_GAIN_STEP_LIST)
            OnGainStepChosen(int(lParam));
        return 0;
    default: return CPageDlg::WindowProc(message, wParam, lParam);
    }
}
