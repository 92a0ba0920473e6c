#pragma once
// The one main window: a frameless 1200 × 607 window with its own title strip
// (logo, title, status, Hide button, access-code field, window buttons), the
// page bar, the page area, the tool bar, the curve view and the side panel.
// It publishes the global page pointers, routes curve edits to the page that
// owns the module, handles the volume shortcuts, and hosts the device link's
// timers and window messages.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

#include "link/connectdlg.h"
#include "link/linkscheduler.h"
#include "link/serialportenumerator.h"
#include "pages/pagetable.h"
#include "platform/wndbase.h"

class QEventLoop;
class QLabel;
class QLineEdit;
class CAudioData;
class CCommand;
class CClientSocket;
class CUSBHid;
class CXPButton;
class CStaticTrans;
class CDrawCurve;
class CSwitchChDlg;
class CVolumeDlg;
class COtherDlg;
class CMusicDlg;
class CPageDlg;
class CShellCurveModel;
class CRecorder;
class CConnectInfoDlg;
class CUpdateDataDlg;
class CHidHotplugMonitor;

// Timers of the main window.
constexpr unsigned IDT_LINK_COM = 10;
constexpr unsigned IDT_LINK_NET = 11;
constexpr unsigned IDT_LINK_USB = 13;
constexpr unsigned IDT_CONNECT_PROMPT = 14;
constexpr unsigned IDT_CREATE_PAGES = 15;

// Control ids of the title strip.
enum : int {
    IDC_LUMBRA_TITLE = 6500,
    IDC_LUMBRA_STATUS = 6501,
    IDC_LUMBRA_MINIMIZE = 6502,
    IDC_LUMBRA_MAXIMIZE = 6503,
    IDC_LUMBRA_CLOSE = 6504,
    IDC_LUMBRA_CURVE = 6506,
    IDC_LUMBRA_HIDE = 6213,
    IDC_LUMBRA_ACCESS_EDIT = 6528,
    IDC_LUMBRA_ACCESS_LABEL = 6529,
};

// Skin bitmaps of the title strip.
enum : UINT {
    IDB_LUMBRA_LOGO = 233,
    IDB_LUMBRA_MINIMIZE = 234,
    IDB_LUMBRA_CLOSE = 235,
    IDB_LUMBRA_MAXIMIZE = 236,
    IDB_HIDE_BUTTON = 266,
    IDB_HIDE_BUTTON_ON = 265,
};

// One step of a volume: up stops at the hard top 84 and then at the maximum
// the user set; down stops at 0. Returns the new value (unchanged when stuck).
int VolumeStep(int nCurrent, int nMax, bool bUp);

class CLumbraDlg : public QWidget, public CWndBase
{
    Q_OBJECT
public:
    // Pane geometry of the fixed layout.
    static constexpr int kWidth = 1200;
    static constexpr int kHeight = 607;
    static constexpr int kTitleHeight = 40;
    static constexpr int kBarHeight = 40;
    static constexpr int kPageHeight = 220;
    static constexpr int kToolBarHeight = 40;
    static constexpr int kSidePanelWidth = 240;

    explicit CLumbraDlg(QWidget* parent = nullptr);
    ~CLumbraDlg() override;

    // Shows the window and returns when it has been closed.
    int DoModal();

    // Initialisation steps, run once by the constructor.
    bool OnInitDialog();
    void LayoutPanes();
    void CreateRemainingPages();
    void SetTexts();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(unsigned id) override;

    // Curve edits, routed by module id (lParam) to the page that owns it.
    LRESULT DispatchCurveDragBand(WPARAM wParam, LPARAM lParam);
    LRESULT DispatchCurveDragQ(WPARAM wParam, LPARAM lParam);

    // Volume shortcuts (Ctrl+Q/A, W/S, E/D).
    void MusicVolumeUp();
    void MusicVolumeDown();
    void MicVolumeUp();
    void MicVolumeDown();
    void EffectVolumeUp();
    void EffectVolumeDown();
    void OnSpectrumKey() {}

    // Window chrome.
    void OnMinimizeButton();
    void OnMaximizeButton();
    void OnCloseButton();

    // Hidden-settings access.
    LRESULT OnShowAccessCode();
    void CheckAccessCode();
    // Access code of level 1..3 (settings "Access/Code1..3", with defaults).
    static QString AccessCode(int nLevel);
    LRESULT OnAccessLevel23();
    void OnHideButton();

    // ---- Device link: connection lifecycle, link tick, recalls and uploads.
    // Every message handler returns 0.
    void RegisterHidNotification();
    void OpenUsbAtStart();
    // Runs the connection search (offline) or asks the unit to disconnect
    // (online). The search runs window-modal without blocking; one at a time.
    void ShowConnectDialog();
    // A newly typed unit address: offline the search starts at once; online the
    // unit is let go in order first and the search follows the teardown.
    void SearchNewAddress();
    void OnLinkTimer(unsigned id);
    // The search found the unit: 1000 USB, 1001 TCP, else a serial port index.
    void OnConnected(int nIndex);
    void QueueFullRead();
    void QueueModeRecall(int nMode);
    void QueueHideModeRecall(int nMode);
    bool OpenComLink(const QString& portName);
    // Teardowns: each ends its link and leaves the program offline.
    void CloseComLink();
    void CloseNetLink();
    void CloseUsbLink();
    // Hot-plug of the unit's USB interface (CHidHotplugMonitor event codes).
    bool OnDeviceChange(int nEvent);
    void OnSerialEvent(WPARAM wParam);
    LRESULT OnDeviceOnline(WPARAM wParam, LPARAM lParam);
    LRESULT OnLinkLost(WPARAM wParam, LPARAM lParam);
    LRESULT OnRecallMode(WPARAM wParam, LPARAM lParam);
    LRESULT OnUploadAll(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowUpdating(WPARAM wParam, LPARAM lParam);
    LRESULT OnRecallHideMode(WPARAM wParam, LPARAM lParam);
    LRESULT OnUploadHideData(WPARAM wParam, LPARAM lParam);
    LRESULT OnReconnect(WPARAM wParam, LPARAM lParam);
    LRESULT OnModeLoaded(WPARAM wParam, LPARAM lParam);
    LRESULT OnHideModeLoaded(WPARAM wParam, LPARAM lParam);
    LRESULT OnUploadDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnDisconnect(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyControlValue(WPARAM wParam, LPARAM lParam);
    LRESULT OnHideConnectInfo(WPARAM wParam, LPARAM lParam);
    // The one shut-down path of every way the window closes: stops and joins
    // the USB reader, closes the device and the ports, forgets every pending
    // batch. Runs once.
    void ShutdownLinks();
    bool IsShutDown() const { return m_bShutDown != 0; }

    // The window's content (pages, bars, panel; not the window buttons) is
    // disabled while a busy popup shows or the front panel is locked; the
    // popups and dialogs over it stay usable.
    bool IsContentEnabled() const;
    bool IsPanelLocked() const { return m_bPanelLocked != 0; }
    // The unlock dialog accepted the password: the content is usable again.
    void UnlockPanel();
    // Makes the unlock dialog for a locked panel with this window as parent
    // (a CUnlockDlg unless set; tests replace it). Its accept unlocks.
    using UnlockDlgFactory = std::function<QDialog*(QWidget* pParent)>;
    void SetUnlockDlgFactory(UnlockDlgFactory fn) { m_fnMakeUnlockDlg = std::move(fn); }
    QDialog* UnlockDlg() const { return m_pUnlockDlg; }

    CConnectInfoDlg* ConnectInfoDlg() const { return m_pConnectInfoDlg; }
    CUpdateDataDlg* UpdateDataDlg() const { return m_pUpdateDataDlg; }
    CConnectDlg* ConnectDlg() const { return m_pConnectDlg; }
    CHidHotplugMonitor* HotplugMonitor() const { return m_pHotplug; }
    CLinkScheduler& Scheduler() { return m_scheduler; }
    // Where the search takes its serial ports from (the system's list unless set).
    using PortEnumerator = std::function<void(QList<SerialPortInfo>& ports, bool bDropBusy)>;
    void SetPortEnumerator(PortEnumerator fn) { m_fnEnumeratePorts = std::move(fn); }
    const QStringList& PortNames() const { return m_strPortNames; }

    // Panes and pages (null until created).
    CSwitchChDlg* SwitchChDlg() const { return m_pSwitchChDlg; }
    CVolumeDlg* VolumeDlg() const { return m_pVolumeDlg; }
    COtherDlg* OtherDlg() const { return m_pOtherDlg; }
    CDrawCurve* DrawCurve() const { return m_pDrawCurve; }
    CMusicDlg* MusicDlg() const { return m_pMusicDlg; }
    const CPageTable& PageTable() const { return m_pageTable; }
    CPageDlg* Page(int nPage) const { return m_pageTable.Page(nPage); }
    CStaticTrans* StatusLabel() const { return m_lblStatus; }
    CXPButton* HideButton() const { return m_btnHide; }
    QLineEdit* AccessCodeEdit() const { return m_editAccessCode; }
    CStaticTrans* AccessCodeLabel() const { return m_lblAccessCode; }
    QRect TitleRect() const { return m_rcTitle; }
    bool PagesPending() const { return m_bPagesPending != 0; }

    // Shared objects copied from the application object (null in tests).
    CAudioData* m_pAudioData = nullptr;
    CCommand* m_pCommand = nullptr;
    CClientSocket* m_pClientSocket = nullptr;
    CUSBHid* m_pUsbHid = nullptr;

    // Link counters the scheduler keeps (set at initialisation).
    int m_nComTick = 0;
    int m_nNetTick = 0;
    int m_nUsbTick = 0;
    int m_nComPollInterval = 55;
    int m_nNetPollInterval = 55;
    int m_nUsbPollInterval = 55;
    int m_bConnectPromptDone = 0;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void CreateTitleStrip();
    void PlacePanes(int nWidth, int nHeight);
    void PlaceWindowButtons(bool bRightAligned, int nWidth);
    void HandleKeyDown(int nKey, bool bCtrl);
    void StepVolume(int nWhich, bool bUp);
    void SetContentEnabled(bool bEnabled);
    void ClearLinkFlags();
    void ShowOffline();
    // What every teardown shares: the queue, the link flags and the scheduler
    // forget the session and the status shows offline.
    void EndSession();
    void SearchIfAsked();
    void ShowBusy(int nAutoHideMs);
    void RefreshAfterLoad();
    void OpenUnlockDialog();
    // Forgets the lock of a session that is over: the unlock dialog goes, the
    // content is given back (unless a busy popup still holds it).
    void DropPanelLock();

    // Title strip.
    CXPButton* m_btnHide = nullptr;
    CStaticTrans* m_lblAccessCode = nullptr;
    QLineEdit* m_editAccessCode = nullptr;
    CDrawCurve* m_pDrawCurve = nullptr;
    std::unique_ptr<CShellCurveModel> m_pCurveModel;
    // Wave-in recorder for the live spectrum; its callback context is the
    // address of m_pRecorderContext, which holds the curve view.
    CDrawCurve* m_pRecorderContext = nullptr;
    std::unique_ptr<CRecorder> m_pRecorder;
    CStaticTrans* m_lblTitle = nullptr;
    CStaticTrans* m_lblStatus = nullptr;
    CXPButton* m_btnClose = nullptr;
    CXPButton* m_btnMinimize = nullptr;
    CXPButton* m_btnMaximize = nullptr;
    QLabel* m_picLogo = nullptr;

    // Bars, panel and pages; children of this window.
    CSwitchChDlg* m_pSwitchChDlg = nullptr;
    CVolumeDlg* m_pVolumeDlg = nullptr;
    COtherDlg* m_pOtherDlg = nullptr;
    // Every page, by page-bar index; the Music page is built first and also
    // kept typed, for the unit's key-control reports.
    CPageTable m_pageTable;
    CMusicDlg* m_pMusicDlg = nullptr;

    // Layout numbers.
    QRect m_rcCloseButton;       // as the window initialised
    int m_nClientWidth = kWidth; // at layout time
    int m_nClientHeight = kHeight;

    // Window drag by the title strip.
    QRect m_rcTitle;
    int m_bDragging = 0;
    QPoint m_ptDragOrigin;
    int m_bButtonDown = 0;

    int m_bPagesPending = 0;
    int m_bShutDown = 0;
    int m_bSearchAfterTeardown = 0; // a new address waits for the current link to end

    // Device link.
    CLinkScheduler m_scheduler{nullptr, nullptr};
    CConnectInfoDlg* m_pConnectInfoDlg = nullptr;
    CUpdateDataDlg* m_pUpdateDataDlg = nullptr;
    QPointer<CConnectDlg> m_pConnectDlg;
    CHidHotplugMonitor* m_pHotplug = nullptr;
    QWidget* m_pContentGate = nullptr; // the busy popups' owner: stands for the content
    QPointer<QDialog> m_pUnlockDlg;
    UnlockDlgFactory m_fnMakeUnlockDlg;
    PortEnumerator m_fnEnumeratePorts;
    QStringList m_strPortNames; // serial ports of the last search, by index
    int m_bPanelLocked = 0;
    QEventLoop* m_pModalLoop = nullptr;
    // The key event last acted on and where: an unhandled key travels up the
    // parent chain and the application filter sees it at each step, but it
    // is one key press.
    const QEvent* m_pLastKeyEvent = nullptr;
    QPointer<QWidget> m_pLastKeyTarget;
};
