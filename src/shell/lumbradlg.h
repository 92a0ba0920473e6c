#pragma once
// The one main window: a frameless 1200 × 607 window with its own title strip
// (logo, title, status, Hide button, access-code field, window buttons), the
// page bar, the page area, the tool bar, the curve view and the side panel.
// It publishes the global page pointers, routes curve edits to the page that
// owns the module, handles the volume shortcuts, and shows what the link
// session announces (status, busy popup, reloaded pages, the unlock dialog).
#include <QPointer>
#include <QRect>
#include <QString>
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>

#include "link/connectdlg.h"
#include "pages/pagetable.h"
#include "platform/wndbase.h"

class QEventLoop;
class QLabel;
class QMenu;
class QLineEdit;
class CAudioData;
class CLinkSearch;
class CLinkSession;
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
class CContentLock;

// Timers of the main window.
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
    // The title strip's menu, in place of the system menu a frameless window
    // does not get: a right click on the strip or a click on its icon. Its
    // one entry, IDM_ABOUTBOX, opens the About box.
    void ShowSystemMenu(const QPoint& globalPos);
    void OnSysCommand(unsigned nID);
    QMenu* SystemMenu() const { return m_pSysMenu; }
    QLabel* TitleIcon() const { return m_picLogo; }

    // Hidden-settings access.
    LRESULT OnShowAccessCode();
    void CheckAccessCode();
    // Access code of level 1..3 (settings "Access/Code1..3", with defaults).
    static QString AccessCode(int nLevel);
    LRESULT OnAccessLevel23();
    void OnHideButton();

    // ---- What the link session announces, shown here.
    // The connection prompt: the session searches (offline) or asks the
    // unit to disconnect (online). The search's view runs window-modal
    // without blocking; one at a time.
    void ShowConnectDialog();
    void ShowSearch(CLinkSearch* pSearch);
    void ShowBusy(int nAutoHideMs);
    void ShowOnline();
    void ShowOffline(int nLink);
    void ShowModeLoaded();
    void ShowHideModeLoaded();
    void ShowUploading(bool bHidden);
    void ShowUploadDone();
    // The unit's panel is locked: the content waits for the password.
    void OnPanelLocked(bool bTellUser);
    LRESULT OnShowUpdating(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyControlValue(WPARAM wParam, LPARAM lParam);
    LRESULT OnHideConnectInfo(WPARAM wParam, LPARAM lParam);
    // The one shut-down path of every way the window closes: the session
    // takes every link down (the USB reader stopped and joined first).
    // Runs once.
    void ShutdownLinks();
    bool IsShutDown() const { return m_bShutDown != 0; }

    // The window's content (pages, bars, panel; not the window buttons) is
    // disabled while a busy popup shows or the front panel is locked; the
    // popups and dialogs over it stay usable.
    bool IsContentEnabled() const;
    bool IsPanelLocked() const;
    // The unlock dialog accepted the password: the content is usable again.
    void UnlockPanel();
    // Makes the unlock dialog for a locked panel with this window as parent
    // (a CUnlockDlg unless set; tests replace it). Its accept unlocks.
    using UnlockDlgFactory = std::function<QDialog*(QWidget* pParent)>;
    void SetUnlockDlgFactory(UnlockDlgFactory fn) { m_fnMakeUnlockDlg = std::move(fn); }
    QDialog* UnlockDlg() const;

    CConnectInfoDlg* ConnectInfoDlg() const;
    CUpdateDataDlg* UpdateDataDlg() const;
    CConnectDlg* ConnectDlg() const { return m_pConnectDlg; }
    CLinkSession* Session() const { return m_pSession; }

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
    CLinkSession* m_pSession = nullptr;

    int m_bConnectPromptDone = 0;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void CreateTitleStrip();
    void PlacePanes(int nWidth, int nHeight);
    void PlaceWindowButtons(bool bRightAligned, int nWidth);
    void HandleKeyDown(int nKey, bool bCtrl, bool bInTextField);
    void StepVolume(int nWhich, bool bUp);
    void ConnectSession();
    void SetLinkStatus(COLORREF clr, const QString& text);
    void RefreshSidePanel();
    void RefreshAfterLoad();

    // Title strip.
    CXPButton* m_btnHide = nullptr;
    CStaticTrans* m_lblAccessCode = nullptr;
    QLineEdit* m_editAccessCode = nullptr;
    int m_bAccessCodeJudged = 0; // the field's text has been judged since it last changed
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
    QMenu* m_pSysMenu = nullptr;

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

    // What the link shows.
    CContentLock* m_pLock = nullptr; // the busy popups and the panel lock
    QPointer<CConnectDlg> m_pConnectDlg;
    UnlockDlgFactory m_fnMakeUnlockDlg;
    QEventLoop* m_pModalLoop = nullptr;
    // The key event last acted on and where: an unhandled key travels up the
    // parent chain and the application filter sees it at each step, but it
    // is one key press.
    const QEvent* m_pLastKeyEvent = nullptr;
    QPointer<QWidget> m_pLastKeyTarget;
};
