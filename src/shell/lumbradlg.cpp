#include "shell/lumbradlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>

#include "controls/skin.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "curve/recorder.h"
#include "link/clientsocket.h"
#include "link/codec/linkstate.h"
#include "link/command.h"
#include "link/usbhid.h"
#include "model/datadefine.h"
#include "pages/hidden/hidedlg.h"
#include "pages/hidden/hideonedlg.h"
#include "pages/input/dynamiceqdlg.h"
#include "pages/input/effectdlg.h"
#include "pages/input/micadlg.h"
#include "pages/input/micbdlg.h"
#include "pages/input/musicdlg.h"
#include "pages/output/arounddlg.h"
#include "pages/output/cendlg.h"
#include "pages/output/mainoutdlg.h"
#include "pages/output/recordscoredlg.h"
#include "pages/output/soundenhancedlg.h"
#include "pages/output/subdlg.h"
#include "platform/dialogunits.h"
#include "platform/prompt.h"
#include "shell/lumbra.h"
#include "shell/maincontroldlg.h"
#include "shell/otherdlg.h"
#include "model/audiodata.h"
#include "shell/pageglobals.h"
#include "shell/shellcurvemodel.h"
#include "shell/shellglobals.h"
#include "shell/switchchdlg.h"
#include "shell/systemsettingdlg.h"
#include "shell/uitext.h"
#include "shell/volumedlg.h"

namespace {
constexpr COLORREF kClrWindow = RGB(35, 61, 78);
constexpr int kVolumeTop = 84; // the hard top of every volume
constexpr int kRecorderFrames = 0x4000; // stereo sample frames per recorder block

enum { VOL_MUSIC = 0, VOL_MIC = 1, VOL_EFFECT = 2 };

void SetPaneGeometry(QWidget* w, int x, int y, int cx, int cy)
{
    if (w)
        w->setGeometry(x, y, cx, cy);
}
} // namespace

int VolumeStep(int nCurrent, int nMax, bool bUp)
{
    if (bUp) {
        if (nCurrent == kVolumeTop)
            return nCurrent;
        int n = nCurrent + 1;
        return n > nMax ? nMax : n;
    }
    if (nCurrent == 0)
        return nCurrent;
    return nCurrent - 1;
}

CLumbraDlg::CLumbraDlg(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , CWndBase(this)
{
    // The dialogs were designed in Arial 9 pt; everything inherits it.
    setFont(CSkin::ArialPointFont(9));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    OnInitDialog();
}

CLumbraDlg::~CLumbraDlg()
{
    qApp->removeEventFilter(this);
    // The recorder stops (and joins its capture thread) before the view it
    // feeds goes away with the children.
    m_pRecorder.reset();
    if (gMainDlg == this || gDrawCurve == m_pDrawCurve) {
        // The pages die with the window: nobody may reach them afterwards.
        ResetShellGlobals();
    }
}

int CLumbraDlg::DoModal()
{
    show();
    QEventLoop loop;
    m_pModalLoop = &loop;
    if (isVisible())
        loop.exec();
    m_pModalLoop = nullptr;
    return 0;
}

bool CLumbraDlg::OnInitDialog()
{
    setWindowIcon(QIcon(CSkin::LoadBitmap(IDB_LUMBRA_LOGO)));
    gIsWindows10 = GetWindowsVersionName() == QStringLiteral("Windows 10") ? 1 : 0;

    // The PC mode files live in "Mode" beside the executable; an existing
    // folder is fine and a failure is not reported.
    QDir(QCoreApplication::applicationDirPath()).mkpath(QStringLiteral("Mode"));

    m_pAudioData = theApp.m_pAudioData;
    m_pCommand = theApp.m_pCommand;
    m_pClientSocket = theApp.m_pClientSocket;
    m_pUsbHid = theApp.m_pUsbHid;

    m_pDrawCurve = new CDrawCurve(this);
    m_pDrawCurve->SetDlgCtrlID(IDC_LUMBRA_CURVE);
    gDrawCurve = m_pDrawCurve;
    m_pRecorderContext = m_pDrawCurve;
    m_pRecorder = std::make_unique<CRecorder>(kRecorderFrames);
    m_pRecorder->SetCallback(&m_pRecorderContext, SpectrumCallback);
    gRecorderOpen = m_pRecorder->IsOpen() ? 1 : 0;
    gRecorderRunning = m_pRecorder->IsRecording() ? 1 : 0;
    gRecorder = m_pRecorder.get();

    CreateTitleStrip();

    m_rcTitle = QRect(0, 0, kWidth, kTitleHeight);
    m_bDragging = 0;
    m_bButtonDown = 0;

    m_nComTick = m_nNetTick = m_nUsbTick = 0;
    m_nComPollInterval = m_nNetPollInterval = m_nUsbPollInterval = 55;

    SetTexts();
    RegisterHidNotification();
    OpenUsbAtStart();

    m_rcCloseButton = m_btnClose->geometry();
    LayoutPanes();

    setWindowTitle(gUiTextCurrent[0][14]);
    SetTimer(IDT_CREATE_PAGES, 200);
    m_bPagesPending = 1;

    m_lblStatus->setText(gUiTextCurrent[14][7]);
    m_lblStatus->show();
    m_btnHide->setText(gUiTextCurrent[0][22]);

    qApp->installEventFilter(this);
    return true;
}

void CLumbraDlg::CreateTitleStrip()
{
    auto place = [](QWidget* w, int x, int y, int cx, int cy) { w->setGeometry(CDialogUnits::ToPixelRect(x, y, cx, cy)); };

    m_picLogo = new QLabel(this);
    m_picLogo->setPixmap(CSkin::LoadBitmap(IDB_LUMBRA_LOGO));
    place(m_picLogo, 2, 3, 14, 13);

    m_lblTitle = new CStaticTrans(this);
    m_lblTitle->SetDlgCtrlID(IDC_LUMBRA_TITLE);
    m_lblTitle->SetTextColor(RGB(255, 255, 255));
    m_lblTitle->SetBkColor(kClrWindow);
    place(m_lblTitle, 23, 5, 190, 8);

    m_lblStatus = new CStaticTrans(this);
    m_lblStatus->SetDlgCtrlID(IDC_LUMBRA_STATUS);
    m_lblStatus->SetTextColor(RGB(255, 0, 0));
    m_lblStatus->SetBkColor(kClrWindow);
    m_lblStatus->setText(gUiTextCurrent[13][24]);
    place(m_lblStatus, 233, 5, 112, 8);

    m_btnHide = new CXPButton(this);
    m_btnHide->SetDlgCtrlID(IDC_LUMBRA_HIDE);
    m_btnHide->move(CDialogUnits::ToPixelX(490), CDialogUnits::ToPixelY(3));
    m_btnHide->SetBitmaps(IDB_HIDE_BUTTON, IDB_HIDE_BUTTON, IDB_HIDE_BUTTON, IDB_HIDE_BUTTON_ON, IDB_HIDE_BUTTON_ON,
                          IDB_HIDE_BUTTON_ON);
    m_btnHide->SetTextColor(RGB(0, 0, 0));
    m_btnHide->SetCheck(0);
    m_btnHide->hide();
    gHideButton = m_btnHide;

    m_lblAccessCode = new CStaticTrans(this);
    m_lblAccessCode->SetDlgCtrlID(IDC_LUMBRA_ACCESS_LABEL);
    m_lblAccessCode->SetTextColor(RGB(255, 255, 255));
    m_lblAccessCode->SetBkColor(kClrWindow);
    place(m_lblAccessCode, 523, 5, 50, 8);
    m_lblAccessCode->hide();

    m_editAccessCode = new QLineEdit(this);
    m_editAccessCode->setObjectName(QStringLiteral("accessCode"));
    place(m_editAccessCode, 577, 2, 40, 12);
    m_editAccessCode->hide();

    struct WindowButton {
        CXPButton** ppButton;
        int nId;
        UINT nBitmap;
        int x;
        const char* pszGlyph; // our artwork has no pictures of the three signs
    };
    const WindowButton buttons[] = {
        {&m_btnMinimize, IDC_LUMBRA_MINIMIZE, IDB_LUMBRA_MINIMIZE, 619, "\xE2\x80\x93"},
        {&m_btnMaximize, IDC_LUMBRA_MAXIMIZE, IDB_LUMBRA_MAXIMIZE, 641, "\xE2\x96\xA1"},
        {&m_btnClose, IDC_LUMBRA_CLOSE, IDB_LUMBRA_CLOSE, 663, "\xC3\x97"},
    };
    for (const WindowButton& b : buttons) {
        auto* btn = new CXPButton(this);
        btn->SetDlgCtrlID(b.nId);
        btn->move(CDialogUnits::ToPixelX(b.x), CDialogUnits::ToPixelY(1));
        btn->SetBitmaps(b.nBitmap, b.nBitmap, b.nBitmap, b.nBitmap, b.nBitmap, b.nBitmap);
        btn->SetTextColor(RGB(255, 255, 255));
        btn->setText(QString::fromUtf8(b.pszGlyph));
        btn->SetCheck(0);
        *b.ppButton = btn;
    }
}

void CLumbraDlg::SetTexts()
{
    m_lblTitle->setText(gUiTextCurrent[0][14]);
    m_lblAccessCode->setText(gUiTextCurrent[0][19]);
}

void CLumbraDlg::LayoutPanes()
{
    resize(kWidth, kHeight);
    m_nClientWidth = kWidth;
    m_nClientHeight = kHeight;

    m_pVolumeDlg = new CVolumeDlg(this);
    m_pSwitchChDlg = new CSwitchChDlg(this);
    m_pMusicDlg = new CMusicDlg(this);
    m_pOtherDlg = new COtherDlg(this);
    PlacePanes(m_nClientWidth, m_nClientHeight);
    m_pVolumeDlg->show();
    m_pSwitchChDlg->show();
    m_pMusicDlg->show();
    m_pOtherDlg->show();
    m_pDrawCurve->show();

    m_pCurveModel = std::make_unique<CShellCurveModel>(m_pAudioData);
    m_pDrawCurve->SetAudioData(m_pCurveModel.get());
    m_pDrawCurve->InitPlotArea();
    m_pDrawCurve->SetOwner(this);

    gCurEqPage = 0;
    gMusicChannel = 0;
    m_pMusicDlg->UpdateControls(0);
    m_pOtherDlg->UpdateForPage();
    gSidePanelTab = 0;
    m_pVolumeDlg->ShowSelectedTab();
    m_pVolumeDlg->m_mainControlDlg.UpdateControls();
    m_pVolumeDlg->m_systemSettingDlg.UpdateControls();
    // The two busy popups (information, data updating) are created here by the
    // connection code, hidden, with this window as their owner.
}

void CLumbraDlg::PlacePanes(int nWidth, int nHeight)
{
    const int nPageWidth = nWidth - kSidePanelWidth;
    SetPaneGeometry(m_pVolumeDlg, nPageWidth, kTitleHeight, kSidePanelWidth, nHeight - kTitleHeight);
    SetPaneGeometry(m_pSwitchChDlg, 0, kTitleHeight, nPageWidth, kBarHeight);
    QWidget* const pages[] = {m_pMusicDlg,       m_pDynamicEQDlg, m_pMicADlg,       m_pMicBDlg,        m_pEffectDlg,
                              m_pMainOutDlg,     m_pAroundDlg,    m_pCenDlg,        m_pSubDlg,         m_pRecordScoreDlg,
                              m_pSoundEnhanceDlg, m_pHideOneDlg,  m_pHideDlg};
    const int nPageTop = kTitleHeight + kBarHeight;
    for (QWidget* page : pages)
        SetPaneGeometry(page, 0, nPageTop, nPageWidth, kPageHeight);
    const int nToolTop = nPageTop + kPageHeight;
    SetPaneGeometry(m_pOtherDlg, 0, nToolTop, nPageWidth, kToolBarHeight);
    const int nCurveTop = nToolTop + kToolBarHeight;
    SetPaneGeometry(m_pDrawCurve, 0, nCurveTop, nPageWidth, nHeight - nCurveTop);
}

void CLumbraDlg::PlaceWindowButtons(bool bRightAligned, int nWidth)
{
    const int cx = m_rcCloseButton.width();
    const int top = m_rcCloseButton.top();
    if (bRightAligned) {
        m_btnClose->move(nWidth - cx, top);
        m_btnMaximize->move(nWidth - 2 * cx - 5, top);
        m_btnMinimize->move(nWidth - 3 * cx - 10, top);
    } else {
        m_btnClose->move(m_rcCloseButton.topLeft());
        m_btnMaximize->move(m_rcCloseButton.left() - (cx + 5), top);
        m_btnMinimize->move(m_rcCloseButton.left() - 2 * (cx + 5), top);
    }
}

void CLumbraDlg::CreateRemainingPages()
{
    if (!m_bPagesPending)
        return;
    m_bPagesPending = 0;

    auto hidden = [this](QWidget* page) {
        page->hide();
        page->setGeometry(0, kTitleHeight + kBarHeight, width() - kSidePanelWidth, kPageHeight);
    };
    m_pDynamicEQDlg = new CDynamicEQDlg(this);
    hidden(m_pDynamicEQDlg);
    m_pMicADlg = new CMicADlg(this);
    hidden(m_pMicADlg);
    m_pMicBDlg = new CMicBDlg(this);
    hidden(m_pMicBDlg);
    m_pEffectDlg = new CEffectDlg(this);
    hidden(m_pEffectDlg);
    if (m_pEffectDlg->m_pEchoDlg)
        m_pEffectDlg->m_pEchoDlg->UpdateControls(0);
    m_pMainOutDlg = new CMainOutDlg(this);
    hidden(m_pMainOutDlg);
    m_pAroundDlg = new CAroundDlg(this);
    hidden(m_pAroundDlg);
    m_pCenDlg = new CCenDlg(this);
    hidden(m_pCenDlg);
    m_pSubDlg = new CSubDlg(this);
    hidden(m_pSubDlg);
    m_pRecordScoreDlg = new CRecordScoreDlg(this);
    hidden(m_pRecordScoreDlg);
    m_pSoundEnhanceDlg = new CSoundEnhanceDlg(this);
    hidden(m_pSoundEnhanceDlg);
    m_pHideOneDlg = new CHideOneDlg(this);
    hidden(m_pHideOneDlg);
    m_pHideDlg = new CHideDlg(this);
    hidden(m_pHideDlg);
    m_pHideDlg->m_hideMusicDlg.UpdateControls();

    // The tool bar and the curve view sit above the page area in the stacking order.
    m_pOtherDlg->raise();
    m_pDrawCurve->raise();

    gMainDlg = this;
    gMusicDlg = m_pMusicDlg;
    gDynamicEQDlg = m_pDynamicEQDlg;
    gMicADlg = m_pMicADlg;
    gMicBDlg = m_pMicBDlg;
    gEffectDlg = m_pEffectDlg;
    gMainOutDlg = m_pMainOutDlg;
    gAroundDlg = m_pAroundDlg;
    gCenDlg = m_pCenDlg;
    gSubDlg = m_pSubDlg;
    gRecordScoreDlg = m_pRecordScoreDlg;
    gSoundEnhanceDlg = m_pSoundEnhanceDlg;
    gHideOneDlg = m_pHideOneDlg;
    gHideDlg = m_pHideDlg;
    gHideButton = m_btnHide;
    gOtherDlg = m_pOtherDlg;
    gSwitchChDlg = m_pSwitchChDlg;
    gVolumeDlg = m_pVolumeDlg;

    gCurEqPage = 0;
    m_pDrawCurve->SetPageID(0);
    m_pDrawCurve->SetMusicChannel(0);
    m_lblStatus->hide();
    SetTimer(IDT_CONNECT_PROMPT, 1000);
}

void CLumbraDlg::OnTimer(unsigned id)
{
    switch (id) {
    case IDT_CREATE_PAGES:
        KillTimer(IDT_CREATE_PAGES);
        CreateRemainingPages();
        break;
    case IDT_CONNECT_PROMPT:
        // One-shot: later ticks (if any were queued) do nothing.
        if (m_bConnectPromptDone)
            break;
        m_bConnectPromptDone = 1;
        KillTimer(IDT_CONNECT_PROMPT);
        ShowConnectDialog();
        break;
    case IDT_LINK_COM:
    case IDT_LINK_NET:
    case IDT_LINK_USB:
        OnLinkTimer(id);
        break;
    default:
        break;
    }
}

LRESULT CLumbraDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_LUMBRA_MINIMIZE: OnMinimizeButton(); return 0;
        case IDC_LUMBRA_MAXIMIZE: OnMaximizeButton(); return 0;
        case IDC_LUMBRA_CLOSE: OnCloseButton(); return 0;
        case IDC_LUMBRA_HIDE: OnHideButton(); return 0;
        default: return 0;
        }
    case WM_CURVE_BAND_CHANGED: return DispatchCurveDragBand(wParam, lParam);
    case WM_CURVE_Q_CHANGED: return DispatchCurveDragQ(wParam, lParam);
    case WM_DEVICE_ONLINE: return OnDeviceOnline(wParam, lParam);
    case WM_DEVICE_DISCONNECTED: return OnLinkLost(wParam, lParam);
    case WM_RECALL_MODE: return OnRecallMode(wParam, lParam);
    case WM_UPLOAD_ALL: return OnUploadAll(wParam, lParam);
    case WM_SHOW_UPDATING: return OnShowUpdating(wParam, lParam);
    case WM_RECALL_HIDE_MODE: return OnRecallHideMode(wParam, lParam);
    case WM_UPLOAD_HIDE_DATA: return OnUploadHideData(wParam, lParam);
    case WM_SHOW_ACCESS_CODE: return OnShowAccessCode();
    case WM_RECONNECT: return OnReconnect(wParam, lParam);
    case WM_MODE_LOADED: return OnModeLoaded(wParam, lParam);
    case WM_HIDE_MODE_LOADED: return OnHideModeLoaded(wParam, lParam);
    case WM_UPLOAD_DONE: return OnUploadDone(wParam, lParam);
    case WM_ACCESS_LEVEL23: return OnAccessLevel23();
    case WM_DISCONNECT: return OnDisconnect(wParam, lParam);
    case WM_KEY_CONTROL_VALUE: return OnKeyControlValue(wParam, lParam);
    case WM_HIDE_CONNECT_INFO: return OnHideConnectInfo(wParam, lParam);
    case WM_CLOSE: close(); return 0;
    default: return 0;
    }
}

// ---- curve edit routing --------------------------------------------------

namespace {
// Module ids 0..24 to the page that owns them; 31 (the sound-enhance mic EQ)
// and anything else reach no page.
template <class Fn>
void RouteCurveEdit(LPARAM module, Fn&& call)
{
    switch (module) {
    case 0:
    case 1: call(gMusicDlg); break;
    case 2: call(gDynamicEQDlg); break;
    case 3: call(gMicADlg); break;
    case 4: call(gMicBDlg); break;
    case 5:
    case 6: call(gEffectDlg ? gEffectDlg->m_pEchoDlg : static_cast<CEchoDlg*>(nullptr)); break;
    case 7: call(gEffectDlg ? gEffectDlg->m_pReverbDlg : static_cast<CReverbDlg*>(nullptr)); break;
    case 8:
    case 9:
    case 10:
    case 11: call(gMainOutDlg); break;
    case 12:
    case 13:
    case 14:
    case 15: call(gAroundDlg); break;
    case 16:
    case 17: call(gCenDlg); break;
    case 18:
    case 19: call(gSubDlg); break;
    case 20: call(gRecordScoreDlg); break;
    case 21: call(gHideOneDlg); break;
    case 22: call(gHideDlg ? &gHideDlg->m_hideMusicDlg : static_cast<CHideMusicDlg*>(nullptr)); break;
    case 23: call(gHideDlg ? &gHideDlg->m_hideMICADlg : static_cast<CHideMICADlg*>(nullptr)); break;
    case 24: call(gHideDlg ? &gHideDlg->m_hideMICBDlg : static_cast<CHideMICBDlg*>(nullptr)); break;
    default: break;
    }
}
} // namespace

LRESULT CLumbraDlg::DispatchCurveDragBand(WPARAM wParam, LPARAM lParam)
{
    const int nBand = int(wParam);
    RouteCurveEdit(lParam, [nBand](auto* page) {
        if (page)
            page->OnCurveDragBand(nBand);
    });
    return 0;
}

LRESULT CLumbraDlg::DispatchCurveDragQ(WPARAM wParam, LPARAM lParam)
{
    const int nBand = int(wParam);
    RouteCurveEdit(lParam, [nBand](auto* page) {
        if (page)
            page->OnCurveDragQ(nBand);
    });
    return 0;
}

// ---- volume shortcuts ----------------------------------------------------

void CLumbraDlg::StepVolume(int nWhich, bool bUp)
{
    if (!m_pAudioData)
        return;
    CAudioVolSettingData& vol = m_pAudioData->m_dataVolSetting;
    int nCur = 0;
    int nMax = 0;
    switch (nWhich) {
    case VOL_MUSIC:
        nCur = vol.GetMusicVolume();
        nMax = vol.GetMaxMusicVolume();
        break;
    case VOL_MIC:
        nCur = vol.GetMicVolume();
        nMax = vol.GetMaxMicVolume();
        break;
    default:
        nCur = vol.GetEffectVolume();
        nMax = vol.GetMaxEffectVolume();
        break;
    }
    const int nNew = VolumeStep(nCur, nMax, bUp);
    if (nNew == nCur)
        return;
    // The setter marks the word changed, so the link sends it.
    switch (nWhich) {
    case VOL_MUSIC: vol.SetMusicVolume(std::int16_t(nNew)); break;
    case VOL_MIC: vol.SetMicVolume(std::int16_t(nNew)); break;
    default: vol.SetEffectVolume(std::int16_t(nNew)); break;
    }
    // The main control page shows the new value on its slider and label
    // once that page has its controls.
}

void CLumbraDlg::MusicVolumeUp() { StepVolume(VOL_MUSIC, true); }
void CLumbraDlg::MusicVolumeDown() { StepVolume(VOL_MUSIC, false); }
void CLumbraDlg::MicVolumeUp() { StepVolume(VOL_MIC, true); }
void CLumbraDlg::MicVolumeDown() { StepVolume(VOL_MIC, false); }
void CLumbraDlg::EffectVolumeUp() { StepVolume(VOL_EFFECT, true); }
void CLumbraDlg::EffectVolumeDown() { StepVolume(VOL_EFFECT, false); }

void CLumbraDlg::HandleKeyDown(int nKey, bool bCtrl)
{
    switch (nKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Enter and Esc never close anything: they only take the focus home.
        setFocus(Qt::OtherFocusReason);
        return;
    case Qt::Key_F5:
        return;
    case Qt::Key_P:
        if (gRecorderOpen)
            OnSpectrumKey();
        return;
    default:
        break;
    }
    if (!bCtrl)
        return;
    switch (nKey) {
    case Qt::Key_Q: MusicVolumeUp(); break;
    case Qt::Key_A: MusicVolumeDown(); break;
    case Qt::Key_W: MicVolumeUp(); break;
    case Qt::Key_S: MicVolumeDown(); break;
    case Qt::Key_E: EffectVolumeUp(); break;
    case Qt::Key_D: EffectVolumeDown(); break;
    default: break;
    }
}

bool CLumbraDlg::eventFilter(QObject* watched, QEvent* e)
{
    // One application-wide filter: it sees the access-code field lose the
    // focus and every key press of this window's widgets.
    if (watched == m_editAccessCode && e->type() == QEvent::FocusOut)
        CheckAccessCode();
    if (e->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        auto* ke = static_cast<QKeyEvent*>(e);
        const bool bPropagated = e == m_pLastKeyEvent && m_pLastKeyTarget && w != m_pLastKeyTarget
                                 && w->isAncestorOf(m_pLastKeyTarget);
        if (w->window() == this && !bPropagated) {
            m_pLastKeyEvent = e;
            m_pLastKeyTarget = w;
            HandleKeyDown(ke->key(), ke->modifiers().testFlag(Qt::ControlModifier));
        }
    }
    // Every key press still reaches its own window.
    return QWidget::eventFilter(watched, e);
}

// ---- window chrome -------------------------------------------------------

void CLumbraDlg::OnMinimizeButton()
{
    showMinimized();
}

void CLumbraDlg::OnMaximizeButton()
{
    if (gWindowMaximized) {
        gWindowMaximized = 0;
        showNormal();
    } else {
        gWindowMaximized = 2;
        showMaximized();
    }
}

void CLumbraDlg::OnCloseButton()
{
    ShutdownLinks();
    close();
}

void CLumbraDlg::closeEvent(QCloseEvent* e)
{
    // Whatever closed the window (close button, window manager, the unlock
    // dialog), the links go down the same way before the window does.
    ShutdownLinks();
    e->accept();
    if (m_pModalLoop)
        m_pModalLoop->quit();
}

void CLumbraDlg::ShutdownLinks()
{
    if (m_bShutDown)
        return;
    m_bShutDown = 1;
    KillTimer(IDT_LINK_COM);
    KillTimer(IDT_LINK_NET);
    KillTimer(IDT_LINK_USB);
    KillTimer(IDT_CONNECT_PROMPT);
    KillTimer(IDT_CREATE_PAGES);
    // The reader is stopped and joined before the device closes; closing a
    // port or socket that is not open does nothing.
    if (m_pUsbHid)
        m_pUsbHid->CloseDevice();
    if (m_pCommand)
        m_pCommand->CloseSerial();
    if (m_pClientSocket)
        m_pClientSocket->Close();
}

void CLumbraDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ColorFromRef(kClrWindow));
}

void CLumbraDlg::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!m_btnClose)
        return;
    if (isMinimized())
        return;
    if (isMaximized()) {
        PlacePanes(width(), height());
        PlaceWindowButtons(true, width());
    } else {
        PlacePanes(m_nClientWidth, m_nClientHeight);
        PlaceWindowButtons(false, m_nClientWidth);
    }
    if (m_pDrawCurve)
        m_pDrawCurve->ResizePlotArea();
}

void CLumbraDlg::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && m_rcTitle.contains(e->position().toPoint())) {
        m_bDragging = 1;
        m_bButtonDown = 1;
        m_ptDragOrigin = e->position().toPoint();
        grabMouse();
    }
    QWidget::mousePressEvent(e);
}

void CLumbraDlg::mouseMoveEvent(QMouseEvent* e)
{
    if (m_bDragging && m_bButtonDown && m_rcTitle.contains(e->position().toPoint()))
        move(e->globalPosition().toPoint() - m_ptDragOrigin);
    QWidget::mouseMoveEvent(e);
}

void CLumbraDlg::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_bDragging) {
        m_bDragging = 0;
        m_bButtonDown = 0;
        releaseMouse();
    }
    QWidget::mouseReleaseEvent(e);
}

// ---- hidden-settings access ----------------------------------------------

LRESULT CLumbraDlg::OnShowAccessCode()
{
    m_lblAccessCode->show();
    m_editAccessCode->show();
    return 0;
}

QString CLumbraDlg::AccessCode(int nLevel)
{
    // Installers can change the codes in the settings; the defaults are the
    // codes the units were always opened with.
    static const char* const kDefaults[] = {"314159", "QT731VV2046", "OPERANT2057"};
    if (nLevel < 1 || nLevel > 3)
        return QString();
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Lumbra"), QStringLiteral("Lumbra"));
    return settings.value(QStringLiteral("Access/Code%1").arg(nLevel), QString::fromLatin1(kDefaults[nLevel - 1]))
        .toString();
}

void CLumbraDlg::CheckAccessCode()
{
    const QString text = m_editAccessCode->text();
    auto accepted = [this] {
        m_lblAccessCode->hide();
        m_editAccessCode->hide();
    };
    if (text == AccessCode(1)) {
        gAuxEnabled = 1;
        gAccessLevel = 1;
        SendMessage(m_pSwitchChDlg, WM_ACCESS_LEVEL1, 0, 0);
        accepted();
    } else if (text == AccessCode(2) || text == AccessCode(3)) {
        gHideEnabled = 1;
        gAccessLevel = text == AccessCode(2) ? 2 : 3;
        SendMessage(this, WM_ACCESS_LEVEL23, 0, 0);
        accepted();
    } else {
        gAccessLevel = 0;
        if (!text.isEmpty())
            CPrompt::MessageBox(this, gUiTextCurrent[14][6], QStringLiteral("Lumbra"), CPrompt::Ok);
    }
}

LRESULT CLumbraDlg::OnAccessLevel23()
{
    m_btnHide->SetTextColor(RGB(89, 212, 228));
    m_btnHide->SetCheck(0);
    m_btnHide->show();
    if (CXPButton* aux = m_pSwitchChDlg ? m_pSwitchChDlg->AuxButton() : nullptr) {
        if (gAuxEnabled) {
            aux->SetTextColor(RGB(89, 212, 228));
            aux->SetCheck(0);
            aux->show();
        } else {
            aux->hide();
        }
    }
    return 0;
}

void CLumbraDlg::OnHideButton()
{
    gSoundEnhanceShown = 0;
    SendMessage(m_pSwitchChDlg, WM_SHOW_HIDDEN_PAGE, 0, 0);
}

// ---- device link hook points ---------------------------------------------

void CLumbraDlg::RegisterHidNotification() {}

void CLumbraDlg::OpenUsbAtStart()
{
    gRetryCount = 0;
    // The unit found on USB at start is the link to try first; otherwise the
    // search starts with the serial ports.
    gLinkKind = kLinkCom;
    if (m_pUsbHid) {
        m_pUsbHid->EnumerateDevices();
        if (m_pUsbHid->OpenDevice()) {
            gLinkKind = kLinkUsb;
            m_pUsbHid->StartReadThread();
        }
    }
    // User mode names arrive from the unit; none are shown before that.
    gDeviceParamImage.ClearModeNames();
}
void CLumbraDlg::ShowConnectDialog() {}
void CLumbraDlg::OnLinkTimer(unsigned id) { (void)id; }
LRESULT CLumbraDlg::OnDeviceOnline(WPARAM, LPARAM) { return 0; }
LRESULT CLumbraDlg::OnLinkLost(WPARAM, LPARAM) { return 0; }
LRESULT CLumbraDlg::OnRecallMode(WPARAM, LPARAM) { return 0; }
LRESULT CLumbraDlg::OnUploadAll(WPARAM, LPARAM) { return 0; }
LRESULT CLumbraDlg::OnShowUpdating(WPARAM, LPARAM) { return 0; }
LRESULT CLumbraDlg::OnRecallHideMode(WPARAM, LPARAM) { return 0; }
LRESULT CLumbraDlg::OnUploadHideData(WPARAM, LPARAM) { return 0; }
LRESULT CLumbraDlg::OnReconnect(WPARAM, LPARAM) { return 0; }
LRESULT CLumbraDlg::OnModeLoaded(WPARAM, LPARAM) { return 0; }
LRESULT CLumbraDlg::OnHideModeLoaded(WPARAM, LPARAM) { return 0; }
LRESULT CLumbraDlg::OnUploadDone(WPARAM, LPARAM) { return 0; }
LRESULT CLumbraDlg::OnDisconnect(WPARAM, LPARAM) { return 0; }
LRESULT CLumbraDlg::OnKeyControlValue(WPARAM, LPARAM) { return 0; }
LRESULT CLumbraDlg::OnHideConnectInfo(WPARAM, LPARAM) { return 0; }
