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

#include <algorithm>
#include <functional>

#include "controls/bitmapslider.h"
#include "controls/skin.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "curve/recorder.h"
#include "link/clientsocket.h"
#include "link/codec/linkstate.h"
#include "link/command.h"
#include "link/connectdlg.h"
#include "link/connectinfodlg.h"
#include "link/hidhotplugmonitor.h"
#include "link/linkbatches.h"
#include "link/updatedatadlg.h"
#include "link/usbhid.h"
#include "model/datadefine.h"
#include "pages/input/musicdlg.h"
#include "pages/pagetable.h"
#include "platform/dialogunits.h"
#include "platform/prompt.h"
#include "shell/lumbra.h"
#include "shell/maincontroldlg.h"
#include "shell/otherdlg.h"
#include "model/audiodata.h"
#include "pages/pageglobals.h"
#include "shell/shellcurvemodel.h"
#include "shell/shellglobals.h"
#include "shell/switchchdlg.h"
#include "shell/systemsettingdlg.h"
#include "pages/uitext.h"
#include "shell/unlockdlg.h"
#include "shell/volumedlg.h"

namespace {
constexpr COLORREF kClrWindow = RGB(35, 61, 78);
constexpr int kVolumeTop = 84; // the hard top of every volume
constexpr int kRecorderFrames = 0x4000; // stereo sample frames per recorder block

enum {
    VOL_MUSIC = CMainControlDlg::VolMusic,
    VOL_MIC = CMainControlDlg::VolMic,
    VOL_EFFECT = CMainControlDlg::VolEffect,
};
constexpr COLORREF kClrVolumeStepValue = RGB(109, 136, 147);

void SetPaneGeometry(QWidget* w, int x, int y, int cx, int cy)
{
    if (w)
        w->setGeometry(x, y, cx, cy);
}

// The busy popups disable and enable their owner. Disabling the main window
// itself would also disable every window it owns (the popups, the search,
// the unlock dialog), so they are given this invisible stand-in instead, and
// its enabled state is passed on to the window's content.
class CContentGate : public QWidget
{
public:
    CContentGate(QWidget* parent, std::function<void(bool)> fnChanged)
        : QWidget(parent)
        , m_fnChanged(std::move(fnChanged))
    {
        setFixedSize(0, 0);
        hide();
    }

protected:
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::EnabledChange && m_fnChanged)
            m_fnChanged(isEnabled());
        QWidget::changeEvent(e);
    }

private:
    std::function<void(bool)> m_fnChanged;
};

constexpr COLORREF kClrOnline = 0x00FF00;
constexpr COLORREF kClrOffline = 0x0000FF;
constexpr int kRecallAutoHideMs = 3000;
constexpr int kUploadAutoHideMs = 5000;
constexpr int kHideUploadAutoHideMs = 1000;
const QString kAppCaption = QStringLiteral("Lumbra");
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
    // Destroyed without a close (tests): the links still go down first.
    ShutdownLinks();
    // The recorder stops (and joins its capture thread) before the view it
    // feeds goes away with the children.
    m_pRecorder.reset();
    if (gMainDlg == this || gDrawCurve == m_pDrawCurve) {
        // The pages die with the window: nobody may reach them afterwards.
        ResetShellGlobals();
    }
    if (gPageTable == &m_pageTable)
        gPageTable = nullptr;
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
    gAudioData = m_pAudioData;
    gPageTable = &m_pageTable;
    m_pCommand = theApp.m_pCommand;
    m_pClientSocket = theApp.m_pClientSocket;
    m_pUsbHid = theApp.m_pUsbHid;
    m_scheduler = CLinkScheduler(m_pCommand, m_pAudioData);
    m_scheduler.SetSocket(m_pClientSocket);
    if (m_pCommand) {
        // Completed reads are announced here; the head goes out as a USB
        // report through the application's device.
        m_pCommand->SetMainWnd(this);
        m_pCommand->SetUsbHid(m_pUsbHid);
    }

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
    m_editAccessCode->setEchoMode(QLineEdit::Password);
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
    m_pMusicDlg = static_cast<CMusicDlg*>(m_pageTable.CreatePage(kPageMusic, this));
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

    // The two busy popups, hidden until a read, recall or upload shows one.
    m_pContentGate = new CContentGate(this, [this](bool bEnabled) { SetContentEnabled(bEnabled); });
    const auto locked = [this] { return m_bPanelLocked != 0; };
    m_pConnectInfoDlg = new CConnectInfoDlg(m_pContentGate, gUiTextCurrent[13][20]);
    m_pConnectInfoDlg->SetLockQuery(locked);
    m_pConnectInfoDlg->Hide();
    m_pUpdateDataDlg = new CUpdateDataDlg(m_pContentGate);
    m_pUpdateDataDlg->SetLockQuery(locked);
    m_pUpdateDataDlg->Hide();
}

void CLumbraDlg::PlacePanes(int nWidth, int nHeight)
{
    const int nPageWidth = nWidth - kSidePanelWidth;
    SetPaneGeometry(m_pVolumeDlg, nPageWidth, kTitleHeight, kSidePanelWidth, nHeight - kTitleHeight);
    SetPaneGeometry(m_pSwitchChDlg, 0, kTitleHeight, nPageWidth, kBarHeight);
    const int nPageTop = kTitleHeight + kBarHeight;
    for (int n = 0; n < kPageCount; ++n)
        SetPaneGeometry(m_pageTable.Page(n), 0, nPageTop, nPageWidth, kPageHeight);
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

    m_pageTable.CreatePages(this);
    PlacePanes(width(), height());
    // The effect container starts on Echo A and the hidden settings on their
    // music EQ; both are refreshed once while still hidden.
    for (const int page : {int(kPageEffect), int(kPageHidden)}) {
        if (CPageDlg* window = m_pageTable.Page(page))
            window->SubPage(0)->UpdateControls(0);
    }

    // The tool bar and the curve view sit above the page area in the stacking order.
    m_pOtherDlg->raise();
    m_pDrawCurve->raise();

    gMainDlg = this;
    gHideButton = m_btnHide;
    gOtherDlg = m_pOtherDlg;
    gSwitchChDlg = m_pSwitchChDlg;
    gVolumeDlg = m_pVolumeDlg;

    gCurEqPage = 0;
    m_pDrawCurve->SetPageID(0);
    m_pDrawCurve->SetMusicChannel(0);
    m_lblStatus->hide();
    // Pages made while a popup or the lock holds the content follow it.
    if (!IsContentEnabled())
        SetContentEnabled(false);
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
    case WM_SERIAL_EVENT: OnSerialEvent(wParam); return 0;
    case WM_CLOSE: close(); return 0;
    default: return 0;
    }
}

// ---- curve edit routing --------------------------------------------------

// Module ids to the page that owns them (the table's rows); an id no row
// names reaches no page.
LRESULT CLumbraDlg::DispatchCurveDragBand(WPARAM wParam, LPARAM lParam)
{
    m_pageTable.DispatchCurveDrag(int(lParam), int(wParam), false);
    return 0;
}

LRESULT CLumbraDlg::DispatchCurveDragQ(WPARAM wParam, LPARAM lParam)
{
    m_pageTable.DispatchCurveDrag(int(lParam), int(wParam), true);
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
    // The main control page follows: its slider and value label of that volume.
    if (m_pVolumeDlg) {
        CMainControlDlg& page = m_pVolumeDlg->m_mainControlDlg;
        if (CBitmapSlider* slider = page.LevelSlider(nWhich))
            slider->SetPos(nNew);
        if (CStaticTrans* label = page.LevelLabel(nWhich)) {
            label->setText(QString::number(nNew));
            label->SetTextColor(kClrVolumeStepValue);
        }
    }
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
    // No volume shortcut reaches the unit past a busy popup or a locked panel.
    if (!bCtrl || !IsContentEnabled())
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
    if (m_pHotplug)
        m_pHotplug->Stop();
    // A search still running leaves no port or socket of its own behind.
    if (m_pConnectDlg)
        m_pConnectDlg->done(0);
    // The reader is stopped and joined before the device closes; closing a
    // port or socket that is not open does nothing.
    if (m_pUsbHid)
        m_pUsbHid->CloseDevice();
    if (m_pCommand) {
        m_pCommand->CloseSerial();
        m_pCommand->ClearQueue();
    }
    if (m_pClientSocket)
        m_pClientSocket->Close();
    ClearLinkFlags();
    m_scheduler.Reset();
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

// ---- device link -----------------------------------------------------------

void CLumbraDlg::RegisterHidNotification()
{
    if (m_pHotplug)
        return;
    m_pHotplug = new CHidHotplugMonitor(gHidVendorId, gHidProductId, this);
    connect(m_pHotplug, &CHidHotplugMonitor::DeviceChange, this, [this](int nEvent) { OnDeviceChange(nEvent); });
    // Without notifications the program runs on; the Connect button still
    // opens a unit plugged in later.
    if (!m_pHotplug->Start())
        CPrompt::MessageBox(this, QStringLiteral("RegisterDeviceNotification failed"), kAppCaption, CPrompt::Ok);
}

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

void CLumbraDlg::ShowConnectDialog()
{
    if (gOnline) {
        // Online, the prompt asks the unit to end the connection instead.
        SendMessage(this, WM_DISCONNECT, 0, 0);
        return;
    }
    if (m_pConnectDlg || m_bShutDown || !m_pCommand)
        return;
    CConnectDlg::SLinks links;
    links.pCommand = m_pCommand;
    links.pSocket = m_pClientSocket;
    links.pUsbHid = m_pUsbHid;
    links.pAudioData = m_pAudioData;
    auto* dlg = new CConnectDlg(this, links);
    CConnectDlg::STexts texts;
    texts.strPrompt = gUiTextCurrent[13][3];
    texts.strUsbSearch = gUiTextCurrent[13][28];
    texts.strComSearch = gUiTextCurrent[13][17];
    texts.strNetSearch = gUiTextCurrent[13][18];
    dlg->SetTexts(texts);
    dlg->SetOnConnected([this](int nIndex) { OnConnected(nIndex); });
    dlg->SetMainPortNames(&m_strPortNames);
    if (m_fnEnumeratePorts)
        dlg->SetPortEnumerator(m_fnEnumeratePorts);
    connect(dlg, &QDialog::finished, dlg, &QObject::deleteLater);
    m_pConnectDlg = dlg;
    if (!dlg->OnInitDialog()) {
        dlg->deleteLater();
        return;
    }
    // Modal over this window, but nothing here waits for it: the search
    // runs on its own timer and reports through OnConnected.
    dlg->setWindowModality(Qt::WindowModal);
    dlg->move(mapToGlobal(rect().center()) - QPoint(dlg->width() / 2, dlg->height() / 2));
    dlg->show();
}

void CLumbraDlg::OnLinkTimer(unsigned id)
{
    switch (id) {
    case IDT_LINK_COM:
        if (m_scheduler.Tick(kLinkCom, m_nComTick, m_nComPollInterval) == CLinkScheduler::TickTearDown)
            CloseComLink();
        break;
    case IDT_LINK_NET:
        if (m_scheduler.Tick(kLinkNet, m_nNetTick, m_nNetPollInterval) == CLinkScheduler::TickTearDown)
            CloseNetLink();
        break;
    case IDT_LINK_USB:
        if (m_scheduler.Tick(kLinkUsb, m_nUsbTick, m_nUsbPollInterval) == CLinkScheduler::TickTearDown)
            CloseUsbLink();
        break;
    default:
        break;
    }
}

void CLumbraDlg::OnConnected(int nIndex)
{
    if (nIndex == CConnectDlg::kConnectedNet)
        m_pClientSocket = theApp.m_pClientSocket ? theApp.m_pClientSocket : m_pClientSocket;
    if (!gDeviceAnswered || !m_pCommand || m_bShutDown)
        return;
    unsigned nTimer = IDT_LINK_COM;
    if (nIndex == CConnectDlg::kConnectedUsb) {
        gSessionLinkKind = gLinkKind = kLinkUsb;
        nTimer = IDT_LINK_USB;
    } else if (nIndex == CConnectDlg::kConnectedNet) {
        gSessionLinkKind = gLinkKind = kLinkNet;
        nTimer = IDT_LINK_NET;
        m_scheduler.SetSocket(m_pClientSocket);
    } else {
        gSessionLinkKind = gLinkKind = kLinkCom;
        // A port that does not open makes the first request time out.
        OpenComLink(m_strPortNames.value(nIndex));
    }
    if (m_pAudioData)
        m_pAudioData->SetAllDirty(false);
    m_scheduler.Reset();
    QueueFullRead();
    SetTimer(nTimer, kLinkTickMs);
    gOnline = 1;
    ShowBusy(0);
}

namespace {
const CFrameBuilder& Builder(CAudioData* pModel)
{
    static const CFrameBuilder builder;
    return pModel ? *pModel : builder;
}
} // namespace

void CLumbraDlg::QueueFullRead()
{
    if (m_pCommand)
        CLinkBatches::Queue(*m_pCommand,
                            CLinkBatches::FullRead(Builder(m_pAudioData), ELinkKind(gSessionLinkKind)));
}

void CLumbraDlg::QueueModeRecall(int nMode)
{
    if (m_pCommand)
        CLinkBatches::Queue(*m_pCommand,
                            CLinkBatches::ModeRecall(Builder(m_pAudioData), ELinkKind(gSessionLinkKind), nMode));
}

void CLumbraDlg::QueueHideModeRecall(int nMode)
{
    if (m_pCommand)
        CLinkBatches::Queue(*m_pCommand,
                            CLinkBatches::HideModeRecall(Builder(m_pAudioData), ELinkKind(gSessionLinkKind), nMode));
}

bool CLumbraDlg::OpenComLink(const QString& portName)
{
    if (!m_pCommand || portName.isEmpty() || !m_pCommand->OpenSerial(portName, this))
        return false;
    gOnline = 1;
    return true;
}

void CLumbraDlg::ClearLinkFlags()
{
    gOnline = 0;
    gDeviceAnswered = 0;
    gModeRecallPending = 0;
    gHideModeRecallPending = 0;
    gDisconnectPending = 0;
    // An upload cut off by a teardown is forgotten too: a later read of
    // record 25 must not announce it.
    gUploadPending = 0;
}

void CLumbraDlg::SearchNewAddress()
{
    if (!gOnline) {
        ShowConnectDialog();
        return;
    }
    // The unit is let go in order; the search follows the teardown.
    m_bSearchAfterTeardown = 1;
    SendMessage(this, WM_DISCONNECT, 0, 0);
}

void CLumbraDlg::SearchIfAsked()
{
    if (m_bSearchAfterTeardown && !m_bShutDown) {
        m_bSearchAfterTeardown = 0;
        PostMessage(this, WM_RECONNECT, 0, 0);
    }
}

void CLumbraDlg::ShowOffline()
{
    if (m_pConnectInfoDlg)
        m_pConnectInfoDlg->Hide();
    if (CStaticTrans* label = m_pSwitchChDlg ? m_pSwitchChDlg->StatusLabel() : nullptr) {
        label->SetTextColor(kClrOffline);
        label->setText(gUiTextCurrent[0][15]);
    }
}

void CLumbraDlg::EndSession()
{
    if (m_pCommand)
        m_pCommand->ClearQueue();
    ClearLinkFlags();
    m_scheduler.Reset();
    ShowOffline();
}

void CLumbraDlg::CloseComLink()
{
    KillTimer(IDT_LINK_COM);
    m_nComTick = 0;
    EndSession();
    if (m_pCommand)
        m_pCommand->CloseSerial();
    SearchIfAsked();
}

void CLumbraDlg::CloseNetLink()
{
    KillTimer(IDT_LINK_NET);
    m_nComTick = m_nNetTick = m_nUsbTick = 0;
    if (m_pClientSocket)
        m_pClientSocket->Close();
    EndSession();
    SearchIfAsked();
}

void CLumbraDlg::CloseUsbLink()
{
    KillTimer(IDT_LINK_USB);
    m_nComTick = m_nNetTick = m_nUsbTick = 0;
    // Stops and joins the reader before the device closes.
    if (m_pUsbHid)
        m_pUsbHid->CloseDevice();
    EndSession();
    // The window is usable again: the lock belonged to the session that ended,
    // and the next full read asks for the password again if it still holds.
    DropPanelLock();
    if (m_pContentGate)
        m_pContentGate->setEnabled(true);
    SearchIfAsked();
}

bool CLumbraDlg::OnDeviceChange(int nEvent)
{
    if (!m_pUsbHid || m_bShutDown)
        return true;
    auto runReader = [this] {
        if (m_pUsbHid->HasReadThread())
            m_pUsbHid->ResumeRead();
        else
            m_pUsbHid->StartReadThread();
    };
    if (nEvent == CHidHotplugMonitor::kDeviceArrival) {
        // A device already open (and perhaps in use) is left alone.
        if (gOnline && m_pUsbHid->IsOpened())
            return true;
        // The unit is ready on USB; the user starts the connection.
        if (m_pUsbHid->OpenDevice()) {
            gLinkKind = kLinkUsb;
            runReader();
        }
        return true;
    }
    if (nEvent != CHidHotplugMonitor::kDeviceRemoveComplete)
        return true;
    const bool bUsbSession = gSessionLinkKind == kLinkUsb && (gOnline || IsTimerActive(IDT_LINK_USB));
    if (bUsbSession) {
        CloseUsbLink();
    } else if (m_pUsbHid->IsOpened()) {
        // Our device went away beside a serial or TCP connection, or offline:
        // that connection is not touched.
        m_pUsbHid->CloseDevice();
    } else {
        return true;
    }
    // Another unit of the kind may still be plugged in.
    if (m_pUsbHid->OpenDevice()) {
        if (!gOnline)
            gLinkKind = kLinkUsb;
        runReader();
    } else {
        if (!gOnline)
            gLinkKind = kLinkCom;
        if (m_pUsbHid->HasReadThread())
            m_pUsbHid->PauseRead();
    }
    return true;
}

void CLumbraDlg::OnSerialEvent(WPARAM wParam)
{
    if ((LOWORD(wParam) & EV_RXCHAR) && m_pCommand)
        m_pCommand->OnSerialData();
}

void CLumbraDlg::ShowBusy(int nAutoHideMs)
{
    if (!m_pConnectInfoDlg)
        return;
    m_pConnectInfoDlg->CenterWindow(this);
    m_pConnectInfoDlg->SetAutoHide(nAutoHideMs);
    m_pConnectInfoDlg->Show();
}

void CLumbraDlg::RefreshAfterLoad()
{
    if (m_pAudioData)
        m_pAudioData->LoadFromImage(gDeviceParamImage);
    if (m_pSwitchChDlg && !m_bPagesPending)
        m_pSwitchChDlg->OnMusicButton();
    if (m_pAudioData)
        m_pAudioData->SetAllDirty(false);
}

LRESULT CLumbraDlg::OnDeviceOnline(WPARAM, LPARAM)
{
    // A read that a teardown cut off announces nothing.
    if (!gOnline)
        return 0;
    // A lock left from an earlier session is judged afresh by this read.
    DropPanelLock();
    if (CStaticTrans* label = m_pSwitchChDlg ? m_pSwitchChDlg->StatusLabel() : nullptr) {
        label->SetTextColor(kClrOnline);
        label->setText(gUiTextCurrent[0][20]);
    }
    if (m_pConnectInfoDlg)
        m_pConnectInfoDlg->Hide();
    RefreshAfterLoad();
    if (m_pCommand)
        m_pCommand->ClearQueue();
    gSidePanelTab = 0;
    if (m_pVolumeDlg) {
        m_pVolumeDlg->ShowSelectedTab();
        m_pVolumeDlg->m_mainControlDlg.UpdateControls();
        m_pVolumeDlg->m_systemSettingDlg.UpdateControls();
    }
    if (gDeviceParamImage.m_wPanelLock == 1) {
        if (gSessionLinkKind != kLinkUsb)
            CPrompt::MessageBox(this, gUiTextCurrent[13][27], kAppCaption, CPrompt::Ok);
        OpenUnlockDialog();
    }
    return 0;
}

void CLumbraDlg::OpenUnlockDialog()
{
    m_bPanelLocked = 1;
    if (m_pContentGate)
        m_pContentGate->setEnabled(false);
    // One unlock dialog at a time: a new lock replaces an earlier dialog.
    if (m_pUnlockDlg) {
        m_pUnlockDlg->hide();
        m_pUnlockDlg->deleteLater();
    }
    // Its Cancel closes this window; a right password accepts it, which
    // gives the content back.
    if (m_fnMakeUnlockDlg)
        m_pUnlockDlg = m_fnMakeUnlockDlg(this);
    else
        m_pUnlockDlg = new CUnlockDlg(this);
    if (!m_pUnlockDlg)
        return;
    connect(m_pUnlockDlg.data(), &QDialog::accepted, this, [this] { UnlockPanel(); });
    m_pUnlockDlg->move(mapToGlobal(rect().center()) - QPoint(m_pUnlockDlg->width() / 2, m_pUnlockDlg->height() / 2));
    if (auto* dlg = qobject_cast<CUnlockDlg*>(m_pUnlockDlg.data()))
        dlg->Show();
    else
        m_pUnlockDlg->show();
}

void CLumbraDlg::UnlockPanel()
{
    m_bPanelLocked = 0;
    // A busy popup still up keeps the content until it hides.
    const bool bBusy = (m_pConnectInfoDlg && m_pConnectInfoDlg->isVisible())
                       || (m_pUpdateDataDlg && m_pUpdateDataDlg->isVisible());
    if (m_pContentGate && !bBusy)
        m_pContentGate->setEnabled(true);
}

void CLumbraDlg::DropPanelLock()
{
    if (!m_bPanelLocked)
        return;
    if (m_pUnlockDlg) {
        // Dismissed, not closed: closing it offline would end the program.
        m_pUnlockDlg->hide();
        m_pUnlockDlg->deleteLater();
        m_pUnlockDlg = nullptr;
    }
    UnlockPanel();
}

bool CLumbraDlg::IsContentEnabled() const
{
    return !m_pContentGate || m_pContentGate->isEnabled();
}

void CLumbraDlg::SetContentEnabled(bool bEnabled)
{
    const QWidget* const keep[] = {m_pContentGate, m_btnClose, m_btnMinimize, m_btnMaximize};
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || std::find(std::begin(keep), std::end(keep), w) != std::end(keep))
            continue;
        w->setEnabled(bEnabled);
    }
}

LRESULT CLumbraDlg::OnLinkLost(WPARAM, LPARAM)
{
    switch (gSessionLinkKind) {
    case kLinkUsb: CloseUsbLink(); break;
    case kLinkCom: CloseComLink(); break;
    case kLinkNet: CloseNetLink(); break;
    default: break;
    }
    KillTimer(IDT_CONNECT_PROMPT);
    return 0;
}

LRESULT CLumbraDlg::OnRecallMode(WPARAM, LPARAM lParam)
{
    // Offline there is no link to carry the batch, and claiming to be online
    // would stop the next search.
    if (!gOnline)
        return 0;
    const auto n = static_cast<std::int16_t>(lParam);
    gDeviceParamImage.m_wCurMode = static_cast<std::uint16_t>(n - 1);
    QueueModeRecall(n);
    gModeRecallPending = 1;
    ShowBusy(kRecallAutoHideMs);
    return 0;
}

LRESULT CLumbraDlg::OnModeLoaded(WPARAM, LPARAM)
{
    gModeRecallPending = 0;
    if (m_pConnectInfoDlg)
        m_pConnectInfoDlg->Hide();
    RefreshAfterLoad();
    // Unlike a full read, the side panel keeps its tab and the queue its requests.
    if (m_pVolumeDlg) {
        m_pVolumeDlg->ShowSelectedTab();
        m_pVolumeDlg->m_mainControlDlg.UpdateControls();
        m_pVolumeDlg->m_systemSettingDlg.UpdateControls();
    }
    return 0;
}

LRESULT CLumbraDlg::OnRecallHideMode(WPARAM, LPARAM lParam)
{
    if (!gOnline)
        return 0;
    const auto n = static_cast<std::int16_t>(lParam);
    gDeviceParamImage.m_wHideCurMode = static_cast<std::uint16_t>(n - 1);
    QueueHideModeRecall(n);
    gHideModeRecallPending = 1;
    ShowBusy(kRecallAutoHideMs);
    return 0;
}

LRESULT CLumbraDlg::OnHideModeLoaded(WPARAM, LPARAM)
{
    gHideModeRecallPending = 0;
    if (m_pAudioData)
        m_pAudioData->LoadHiddenFromImage(gDeviceParamImage);
    if (CPageDlg* hidden = m_pageTable.Page(kPageHidden)) {
        for (int tab = 0; tab < 3; ++tab)
            hidden->SubPage(tab)->UpdateControls(0);
    }
    return 0;
}

LRESULT CLumbraDlg::OnUploadAll(WPARAM, LPARAM)
{
    if (!gOnline || !m_pAudioData || !m_pCommand)
        return 0;
    m_pAudioData->StoreToImage(gDeviceParamImage);
    m_pAudioData->SetAllDirty(false);
    if (m_pSwitchChDlg && !m_bPagesPending)
        m_pSwitchChDlg->OnMusicButton();
    if (m_pVolumeDlg) {
        m_pVolumeDlg->m_systemSettingDlg.UpdateControls();
        m_pVolumeDlg->m_mainControlDlg.UpdateControls();
    }
    if (m_pDrawCurve)
        m_pDrawCurve->update();
    ShowBusy(kUploadAutoHideMs);
    gUploadPending = 1;
    CLinkBatches::Queue(*m_pCommand, CLinkBatches::Upload(*m_pAudioData, ELinkKind(gSessionLinkKind)));
    return 0;
}

LRESULT CLumbraDlg::OnUploadDone(WPARAM, LPARAM)
{
    if (m_pAudioData) {
        m_pAudioData->m_dataVolSetting.LoadFromImage(gDeviceParamImage);
        m_pAudioData->m_dataVolSetting.SetAllDirty(false);
    }
    if (m_pVolumeDlg) {
        m_pVolumeDlg->m_mainControlDlg.UpdateControls();
        m_pVolumeDlg->m_systemSettingDlg.UpdateControls();
    }
    if (CPageDlg* aux = m_pageTable.Page(kPageAux))
        aux->UpdateControls(0);
    return 0;
}

LRESULT CLumbraDlg::OnUploadHideData(WPARAM, LPARAM)
{
    if (!gOnline || !m_pAudioData || !m_pCommand)
        return 0;
    m_pAudioData->StoreToImage(gDeviceParamImage);
    m_pAudioData->SetAllDirty(false);
    if (m_pVolumeDlg) {
        m_pVolumeDlg->m_systemSettingDlg.UpdateControls();
        m_pVolumeDlg->m_mainControlDlg.UpdateControls();
    }
    if (m_pDrawCurve)
        m_pDrawCurve->update();
    ShowBusy(kHideUploadAutoHideMs);
    CLinkBatches::Queue(*m_pCommand, CLinkBatches::HideUpload(*m_pAudioData, ELinkKind(gSessionLinkKind)));
    return 0;
}

LRESULT CLumbraDlg::OnShowUpdating(WPARAM, LPARAM lParam)
{
    gUpdating = 1;
    if (m_pUpdateDataDlg) {
        m_pUpdateDataDlg->CenterWindow(this);
        m_pUpdateDataDlg->SetAutoHide(int(lParam));
        m_pUpdateDataDlg->Show();
    }
    return 0;
}

LRESULT CLumbraDlg::OnReconnect(WPARAM, LPARAM)
{
    if (m_pCommand)
        m_pCommand->ClearQueue();
    ShowConnectDialog();
    return 0;
}

LRESULT CLumbraDlg::OnDisconnect(WPARAM, LPARAM)
{
    if (!m_pCommand)
        return 0;
    gDisconnectPending = 1;
    m_pCommand->Enqueue(Builder(m_pAudioData).BuildDisconnectFrame());
    return 0;
}

LRESULT CLumbraDlg::OnKeyControlValue(WPARAM wParam, LPARAM)
{
    // Display only: the unit already applied the value from its own panel.
    if (m_pMusicDlg)
        m_pMusicDlg->ShowKeyControl(int(wParam));
    return 0;
}

LRESULT CLumbraDlg::OnHideConnectInfo(WPARAM, LPARAM)
{
    if (m_pConnectInfoDlg)
        m_pConnectInfoDlg->Hide();
    return 0;
}
