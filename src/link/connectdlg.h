#pragma once
// Finds the unit. A 500 ms step timer walks the links, starting at the one in
// gLinkKind: USB, then every serial port, then TCP. Each target gets four
// counted handshakes, one on every second tick; on the serial step every
// tick also reopens the port and sends one more (an unanswered port takes 9
// ticks and 13 handshakes). The first acknowledgement over the link being
// tried wins: the owner hears which link (1000 USB, 1001 TCP, otherwise the
// serial port's index) and the dialog ends. When every target has failed it
// ends without a connection.
//
// How it keeps links apart:
//  - starting, it empties the request queue and forgets stale
//    acknowledgements;
//  - an answer read from the serial port counts for the port that was open
//    then, nothing else does on the serial step;
//  - USB acknowledgements arriving after the USB step are dropped;
//  - the serial port is closed when the search leaves the serial step, and a
//    silent TCP socket is aborted before each connect and on giving up.
// Nothing waits on the UI thread: the TCP connect runs asynchronously and
// the step timer checks on it.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "link/serialportenumerator.h"
#include "platform/wndbase.h"

class QProgressBar;
class CAudioData;
class CClientSocket;
class CCommand;
class CStaticTrans;
class CUSBHid;

class CConnectDlg : public QDialog, public CWndBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 147;
    static constexpr int IDC_SEARCH_PROGRESS = 6521;
    static constexpr int IDC_SEARCH_STATUS = 6522;
    static constexpr unsigned IDT_CONNECT_SEARCH = 8;
    static constexpr int kStepMs = 500;
    static constexpr int kTriesPerTarget = 4;
    static constexpr int kProgressMax = 10;
    // What the owner is told.
    static constexpr int kConnectedUsb = 1000;
    static constexpr int kConnectedNet = 1001;
    static constexpr COLORREF kBackColor = 0xFFEE64;

    // The application's shared link objects; not owned.
    struct SLinks
    {
        CCommand* pCommand = nullptr;
        CClientSocket* pSocket = nullptr;
        CUSBHid* pUsbHid = nullptr;
        CAudioData* pAudioData = nullptr; // builds the handshake (any builder will do)
    };
    // The texts shown (from the current UI text set: group 13, slots 3, 28,
    // 17 and 18).
    struct STexts
    {
        QString strPrompt = QStringLiteral("Prompt");
        QString strUsbSearch = QStringLiteral("USB search");
        QString strComSearch = QStringLiteral("Com search");
        QString strNetSearch = QStringLiteral("Network search");
    };
    using ConnectedFn = std::function<void(int nIndex)>;
    using EnumerateFn = std::function<void(QList<SerialPortInfo>& ports, bool bDropBusy)>;

    CConnectDlg(QWidget* parent, const SLinks& links);
    ~CConnectDlg() override;

    // Set before the search starts.
    void SetTexts(const STexts& texts) { m_texts = texts; }
    // Called with the winning link, before the dialog ends (the main window's
    // OnConnected).
    void SetOnConnected(ConnectedFn fn) { m_fnConnected = std::move(fn); }
    // The owner's own copy of the port names, indexed as the reported port.
    void SetMainPortNames(QStringList* pNames) { m_pMainPortNames = pNames; }
    // Where the ports come from (SerialPortEnumerator unless set).
    void SetPortEnumerator(EnumerateFn fn) { m_fnEnumerate = std::move(fn); }

    // Prepares the search and starts the step timer.
    bool OnInitDialog();
    // OnInitDialog, then runs the dialog modally until the search ends.
    int DoModal();

    void OnTimer(unsigned id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // State, for the owner's logs and for tests.
    bool IsSearching() const { return m_bSearching; }
    int GetProgress() const { return m_nProgress; }
    int GetPortIndex() const { return m_nPortIndex; }
    int GetPortCount() const { return m_nPortCount; }
    int GetTries() const { return m_nTries; }
    int GetTicks() const { return m_nTicks; }
    const QStringList& GetPortNames() const { return m_strPortNames; }
    CStaticTrans* StatusLabel() const { return m_lblStatus; }
    QProgressBar* ProgressBar() const { return m_pProgress; }

public slots:
    void done(int r) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FillPortList();
    void OnSearchTick();
    void UsbStep();
    void ComStep();
    void NetStep();
    void OnSerialEvent(WPARAM wParam);
    void DropUsbStragglers();
    void QueueHandshake();
    // A handshake every second tick while the target has tries left; false
    // once they are spent.
    bool RetryHandshake(const std::function<void()>& fnSendHead);
    void SendNetHandshake();
    void NextTarget();
    void ShowProgress();
    // One step of running the bar out; at its end the search gives up.
    void RunOutProgress();
    void SetStatus(const QString& text);
    // Ends the search: connected (the owner is told nIndex) or not (-1).
    void Connect(int nIndex);
    void GiveUp();
    void StopSearch();

    CStaticTrans* m_lblStatus = nullptr;
    QProgressBar* m_pProgress = nullptr;
    QStringList m_strPortNames;
    int m_nProgress = 0;
    int m_nPortIndex = 0;
    int m_nPortCount = 0;
    bool m_bTcpConnected = false;
    bool m_bTcpAttempted = false;
    bool m_bTcpFailed = false;
    int m_nTries = 0;
    int m_nTicks = 0;
    CCommand* m_pCommand;
    CClientSocket* m_pSocket;
    CUSBHid* m_pUsbHid;
    CAudioData* m_pAudioData;

    bool m_bSearching = false;
    int m_nOpenPort = -1;     // index of the port the search has open
    int m_nAnsweredPort = -1; // the port whose own bytes acknowledged
    STexts m_texts;
    ConnectedFn m_fnConnected;
    QStringList* m_pMainPortNames = nullptr;
    EnumerateFn m_fnEnumerate;
};
