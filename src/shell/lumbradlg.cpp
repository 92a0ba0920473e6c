#include "shell/lumbradlg.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTextEdit>

#include <algorithm>
#include <functional>

#include "controls/skin.h"
#include "controls/statictrans.h"
#include "controls/xpbutton.h"
#include "curve/drawcurve.h"
#include "curve/recorder.h"
#include "link/codec/linkstate.h"
#include "link/connectdlg.h"
#include "link/linksession.h"
#include "link/updatedatadlg.h"
#include "model/datadefine.h"
#include "pages/input/musicdlg.h"
#include "pages/pagetable.h"
#include "platform/dialogunits.h"
#include "platform/prompt.h"
#include "shell/aboutdlg.h"
#include "shell/lumbra.h"
#include "shell/contentlock.h"
#include "shell/maincontroldlg.h"
#include "shell/otherdlg.h"
#include "model/audiodata.h"
#include "pages/pageglobals.h"
#include "shell/shellcurvemodel.h"
#include "shell/shellglobals.h"
#include "pages/stringutil.h"
#include "shell/switchchdlg.h"
#include "shell/systemsettingdlg.h"
#include "pages/uitext.h"
#include "shell/unlockdlg.h"
#include "shell/volumedlg.h"

namespace {
constexpr COLORREF kClrWindow = RGB(35, 61, 78);
constexpr int kRecorderFrames = 0x4000; // stereo sample frames per recorder block

enum {
    VOL_MUSIC = CMainControlDlg::VolMusic,
    VOL_MIC = CMainControlDlg::VolMic,
    VOL_EFFECT = CMainControlDlg::VolEffect,
};

// A widget in which the user types text: there the Ctrl letters edit.
bool IsTextField(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(w);
    return combo && combo->isEditable();
}

void SetPaneGeometry(QWidget* w, int x, int y, int cx, int cy)
{
    if (w)
        w->setGeometry(x, y, cx, cy);
}

constexpr COLORREF kClrOnline = 0x00FF00;
constexpr COLORREF kClrOffline = 0x0000FF;
const QString kAppCaption = QStringLiteral("Lumbra");
} // namespace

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
    setWindowIcon(CSkin::LoadIcon(IDI_LUMBRA));
    gIsWindows10 = GetWindowsVersionName() == QStringLiteral("Windows 10") ? 1 : 0;

    // The PC mode files live in "Mode" beside the executable (in the user's
    // data folder for an installed program); an existing folder is fine and a
    // failure is not reported.
    QDir().mkpath(GetModeFolder());

    m_pAudioData = theApp.m_pAudioData;
    gAudioData = m_pAudioData;
    gPageTable = &m_pageTable;
    m_pSession = theApp.m_pLinkSession;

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

    SetTexts();
    if (m_pSession)
        ConnectSession();
    // User mode names arrive from the unit; none are shown before that.
    gDeviceParamImage.ClearModeNames();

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
    connect(m_editAccessCode, &QLineEdit::textChanged, this, [this] { m_bAccessCodeJudged = 0; });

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
    m_pLock = new CContentLock(this, {m_btnClose, m_btnMinimize, m_btnMaximize}, gUiTextCurrent[13][20]);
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
    if (m_pLock)
        m_pLock->ApplyToNewChildren();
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
    // The pages' link requests are the session's.
    case WM_RECALL_MODE:
    case WM_UPLOAD_ALL:
    case WM_RECALL_HIDE_MODE:
    case WM_UPLOAD_HIDE_DATA:
    case WM_RECONNECT:
    case WM_DISCONNECT: return m_bShutDown ? 0 : SendMessage(m_pSession, message, wParam, lParam);
    case WM_SHOW_UPDATING: return OnShowUpdating(wParam, lParam);
    case WM_SHOW_ACCESS_CODE: return OnShowAccessCode();
    case WM_ACCESS_LEVEL23: return OnAccessLevel23();
    case WM_KEY_CONTROL_VALUE: return OnKeyControlValue(wParam, lParam);
    case WM_HIDE_CONNECT_INFO: return OnHideConnectInfo(wParam, lParam);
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
    // The setter marks the word changed, so the link sends it; the main
    // control page shows the new value.
    if (m_pVolumeDlg)
        m_pVolumeDlg->m_mainControlDlg.StepVolume(nWhich, bUp);
}

void CLumbraDlg::MusicVolumeUp() { StepVolume(VOL_MUSIC, true); }
void CLumbraDlg::MusicVolumeDown() { StepVolume(VOL_MUSIC, false); }
void CLumbraDlg::MicVolumeUp() { StepVolume(VOL_MIC, true); }
void CLumbraDlg::MicVolumeDown() { StepVolume(VOL_MIC, false); }
void CLumbraDlg::EffectVolumeUp() { StepVolume(VOL_EFFECT, true); }
void CLumbraDlg::EffectVolumeDown() { StepVolume(VOL_EFFECT, false); }

void CLumbraDlg::HandleKeyDown(int nKey, bool bCtrl, bool bInTextField)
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
    // No volume shortcut reaches the unit past a busy popup or a locked panel;
    // inside a text field Ctrl+A, Ctrl+E... are the field's editing keys.
    if (!bCtrl || bInTextField || !IsContentEnabled())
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
    // The code is judged when the keyboard focus goes to another control (a
    // click elsewhere, Enter or Esc), not when the field's own context menu
    // opens or the whole window is left for another one. A text is judged
    // once: the field left again unchanged (the retry gesture hands it the
    // focus back) says nothing new. A field disabled with the content is
    // not being left by the user.
    if (watched == m_editAccessCode && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !m_bAccessCodeJudged
            && m_editAccessCode->isEnabled())
            CheckAccessCode();
    }
    // A filter also sees presses on disabled widgets: the icon is content,
    // and while the content is held it opens nothing.
    if (watched == m_picLogo && e->type() == QEvent::MouseButtonPress && m_picLogo->isEnabled()
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        ShowSystemMenu(m_picLogo->mapToGlobal(QPoint(0, m_picLogo->height())));
        return true;
    }
    if (e->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        auto* ke = static_cast<QKeyEvent*>(e);
        const bool bPropagated = e == m_pLastKeyEvent && m_pLastKeyTarget && w != m_pLastKeyTarget
                                 && w->isAncestorOf(m_pLastKeyTarget);
        if (w->window() == this && !bPropagated) {
            m_pLastKeyEvent = e;
            m_pLastKeyTarget = w;
            HandleKeyDown(ke->key(), ke->modifiers().testFlag(Qt::ControlModifier),
                          IsTextField(w) || IsTextField(QApplication::focusWidget()));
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

void CLumbraDlg::ShowSystemMenu(const QPoint& globalPos)
{
    if (!m_pSysMenu) {
        m_pSysMenu = new QMenu(this);
        QAction* about = m_pSysMenu->addAction(QStringLiteral("关于 LUMBRA(&A)..."));
        connect(about, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    }
    m_pSysMenu->popup(globalPos);
}

void CLumbraDlg::OnSysCommand(unsigned nID)
{
    if (nID != IDM_ABOUTBOX)
        return;
    CAboutDlg dlg(this);
    dlg.DoModal();
}

void CLumbraDlg::contextMenuEvent(QContextMenuEvent* e)
{
    // Also reached from the strip's labels and buttons, which pass it on,
    // disabled or not: the menu opens only while the content is usable.
    if (!m_rcTitle.contains(e->pos()) || !IsContentEnabled()) {
        e->ignore();
        return;
    }
    ShowSystemMenu(e->globalPos());
    e->accept();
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
    KillTimer(IDT_CONNECT_PROMPT);
    KillTimer(IDT_CREATE_PAGES);
    if (m_pSession) {
        // The search's view closes with the search.
        disconnect(m_pSession, nullptr, this, nullptr);
        m_pSession->Shutdown();
    }
    if (m_pConnectDlg)
        m_pConnectDlg->done(0);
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
    // Ready for typing: a code left there from a wrong try is selected, so
    // the next one replaces it.
    m_editAccessCode->setFocus(Qt::OtherFocusReason);
    m_editAccessCode->selectAll();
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
    // Judged from here on, also while its box has the focus; only typing
    // makes it a new code.
    m_bAccessCodeJudged = 1;
    const QString text = m_editAccessCode->text();
    // A taken code leaves nothing behind: the next one is typed afresh.
    auto accepted = [this] {
        m_editAccessCode->clear();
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
        gHideAccessLevel = gAccessLevel;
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
    // A code given while the container is on screen changes its tabs there
    // and then: it is shown again at the new level (which also gives the
    // buttons the looks of a shown container).
    const CPageDlg* hidden = m_pageTable.Page(kPageHidden);
    if (hidden && hidden->isVisible() && m_pSwitchChDlg) {
        m_pSwitchChDlg->SelectPage(gCurPage);
        return 0;
    }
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

// ---- what the link shows ---------------------------------------------------

void CLumbraDlg::ConnectSession()
{
    CLinkSession* s = m_pSession;
    connect(s, &CLinkSession::Busy, this, &CLumbraDlg::ShowBusy);
    connect(s, &CLinkSession::Online, this, &CLumbraDlg::ShowOnline);
    connect(s, &CLinkSession::Offline, this, &CLumbraDlg::ShowOffline);
    // A lost link stops the connection prompt if it has not come yet.
    connect(s, &CLinkSession::LinkLost, this, [this] { KillTimer(IDT_CONNECT_PROMPT); });
    connect(s, &CLinkSession::ModeLoaded, this, &CLumbraDlg::ShowModeLoaded);
    connect(s, &CLinkSession::HideModeLoaded, this, &CLumbraDlg::ShowHideModeLoaded);
    connect(s, &CLinkSession::Uploading, this, &CLumbraDlg::ShowUploading);
    connect(s, &CLinkSession::UploadDone, this, &CLumbraDlg::ShowUploadDone);
    connect(s, &CLinkSession::PanelLocked, this, &CLumbraDlg::OnPanelLocked);
    connect(s, &CLinkSession::KeyControlValue, this, [this](int v) { OnKeyControlValue(WPARAM(v), 0); });
    connect(s, &CLinkSession::SearchStarted, this, &CLumbraDlg::ShowSearch);
    s->SetSearchTexts({gUiTextCurrent[13][28], gUiTextCurrent[13][17], gUiTextCurrent[13][18]});
    // Without notifications the program runs on; the Connect button still
    // opens a unit plugged in later.
    if (!s->RegisterHidNotification())
        CPrompt::MessageBox(this, QStringLiteral("RegisterDeviceNotification failed"), kAppCaption, CPrompt::Ok);
    s->OpenUsbAtStart();
}

void CLumbraDlg::ShowConnectDialog()
{
    if (m_pSession && !m_bShutDown)
        m_pSession->ShowConnectDialog();
}

void CLumbraDlg::ShowSearch(CLinkSearch* pSearch)
{
    if (m_pConnectDlg || m_bShutDown)
        return;
    auto* dlg = new CConnectDlg(this, pSearch, gUiTextCurrent[13][3]);
    connect(dlg, &QDialog::finished, dlg, &QObject::deleteLater);
    m_pConnectDlg = dlg;
    // Modal over this window, but nothing here waits for it: the search
    // runs on its own timer and the view closes when it ends.
    dlg->setWindowModality(Qt::WindowModal);
    dlg->move(mapToGlobal(rect().center()) - QPoint(dlg->width() / 2, dlg->height() / 2));
    dlg->show();
}

void CLumbraDlg::SetLinkStatus(COLORREF clr, const QString& text)
{
    if (CStaticTrans* label = m_pSwitchChDlg ? m_pSwitchChDlg->StatusLabel() : nullptr) {
        label->SetTextColor(clr);
        label->setText(text);
    }
}

void CLumbraDlg::ShowBusy(int nAutoHideMs)
{
    m_pLock->ShowBusy(nAutoHideMs);
}

void CLumbraDlg::ShowOffline(int nLink)
{
    m_pLock->HideBusy();
    SetLinkStatus(kClrOffline, gUiTextCurrent[0][15]);
    // After USB the window is usable again: the lock belonged to the session
    // that ended, and the next full read asks for the password if it holds.
    if (nLink == kLinkUsb)
        m_pLock->Release();
}

void CLumbraDlg::RefreshAfterLoad()
{
    if (m_pSwitchChDlg && !m_bPagesPending)
        m_pSwitchChDlg->OnMusicButton();
}

void CLumbraDlg::RefreshSidePanel()
{
    m_pVolumeDlg->ShowSelectedTab();
    m_pVolumeDlg->m_mainControlDlg.UpdateControls();
    m_pVolumeDlg->m_systemSettingDlg.UpdateControls();
}

void CLumbraDlg::ShowOnline()
{
    // A lock left from an earlier session is judged afresh by this read.
    m_pLock->DropPanelLock();
    SetLinkStatus(kClrOnline, gUiTextCurrent[0][20]);
    m_pLock->HideBusy();
    RefreshAfterLoad();
    gSidePanelTab = 0;
    RefreshSidePanel();
}

void CLumbraDlg::ShowModeLoaded()
{
    m_pLock->HideBusy();
    RefreshAfterLoad();
    // Unlike a full read, the side panel keeps its tab.
    RefreshSidePanel();
}

void CLumbraDlg::ShowHideModeLoaded()
{
    if (CPageDlg* hidden = m_pageTable.Page(kPageHidden)) {
        for (int tab = 0; tab < 3; ++tab)
            hidden->SubPage(tab)->UpdateControls(0);
    }
}

void CLumbraDlg::ShowUploading(bool bHidden)
{
    if (!bHidden)
        RefreshAfterLoad();
    m_pVolumeDlg->m_systemSettingDlg.UpdateControls();
    m_pVolumeDlg->m_mainControlDlg.UpdateControls();
    m_pDrawCurve->update();
}

void CLumbraDlg::ShowUploadDone()
{
    m_pVolumeDlg->m_mainControlDlg.UpdateControls();
    m_pVolumeDlg->m_systemSettingDlg.UpdateControls();
    if (CPageDlg* aux = m_pageTable.Page(kPageAux))
        aux->UpdateControls(0);
}

void CLumbraDlg::OnPanelLocked(bool bTellUser)
{
    if (bTellUser)
        CPrompt::MessageBox(this, gUiTextCurrent[13][27], kAppCaption, CPrompt::Ok);
    // Its Cancel closes this window; a right password gives the content back.
    m_pLock->LockPanel(m_fnMakeUnlockDlg ? m_fnMakeUnlockDlg(this) : new CUnlockDlg(this));
}

bool CLumbraDlg::IsContentEnabled() const { return !m_pLock || m_pLock->IsContentEnabled(); }
bool CLumbraDlg::IsPanelLocked() const { return m_pLock && m_pLock->IsPanelLocked(); }
void CLumbraDlg::UnlockPanel() { m_pLock->UnlockPanel(); }
QDialog* CLumbraDlg::UnlockDlg() const { return m_pLock ? m_pLock->UnlockDlg() : nullptr; }
CConnectInfoDlg* CLumbraDlg::ConnectInfoDlg() const { return m_pLock ? m_pLock->ConnectInfoDlg() : nullptr; }
CUpdateDataDlg* CLumbraDlg::UpdateDataDlg() const { return m_pLock ? m_pLock->UpdateDataDlg() : nullptr; }

LRESULT CLumbraDlg::OnShowUpdating(WPARAM, LPARAM lParam)
{
    gUpdating = 1;
    m_pLock->ShowUpdating(int(lParam));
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
    m_pLock->HideBusy();
    return 0;
}
