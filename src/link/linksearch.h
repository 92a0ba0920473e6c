#pragma once
// Finds the unit. A 500 ms step walks the links, starting at the one in
// gLinkKind: USB, then every serial port, then TCP. Each target gets four
// counted handshakes, one on every second step; on the serial step every
// step also reopens the port and sends one more (an unanswered port takes 9
// steps and 13 handshakes). The first acknowledgement over the link being
// tried wins: Connected tells which link (1000 USB, 1001 TCP, otherwise the
// serial port's index) and the search ends. When every target has failed it
// ends without a connection. The connection dialog only shows its progress.
//
// How it keeps links apart:
//  - starting, it empties the request queue and forgets stale
//    acknowledgements;
//  - only the line being tried is decoded, and an answer read from the
//    serial port counts for the port that was open then;
//  - USB acknowledgements left over after the USB step are dropped;
//  - the serial port is closed when the search leaves the serial step, and a
//    silent TCP socket is aborted before each connect and on giving up.
// Nothing waits on the UI thread: the TCP connect runs asynchronously and
// the step checks on it.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

#include "link/serialportenumerator.h"

class QTimer;
class CAudioData;
class CClientSocket;
class CCommand;
class CLinkTransport;
class CSerialLink;
class CUSBHid;

class CLinkSearch : public QObject
{
    Q_OBJECT
public:
    static constexpr int kStepMs = 500;
    static constexpr int kTriesPerTarget = 4;
    static constexpr int kProgressMax = 10;
    // What Connected reports.
    static constexpr int kConnectedUsb = 1000;
    static constexpr int kConnectedNet = 1001;

    // The application's shared link objects; not owned.
    struct SLinks
    {
        CCommand* pCommand = nullptr;
        CSerialLink* pSerial = nullptr;
        CClientSocket* pSocket = nullptr;
        CUSBHid* pUsbHid = nullptr;
        CAudioData* pAudioData = nullptr; // builds the handshake (any builder will do)
    };
    // The status texts (from the current UI text set: group 13, slots 28, 17
    // and 18).
    struct STexts
    {
        QString strUsbSearch = QStringLiteral("USB search");
        QString strComSearch = QStringLiteral("Com search");
        QString strNetSearch = QStringLiteral("Network search");
    };
    using EnumerateFn = std::function<void(QList<SerialPortInfo>& ports, bool bDropBusy)>;

    explicit CLinkSearch(const SLinks& links, QObject* parent = nullptr);
    ~CLinkSearch() override;

    // Set before the search starts.
    void SetTexts(const STexts& texts) { m_texts = texts; }
    // The owner's own copy of the port names, indexed as the reported port.
    void SetMainPortNames(QStringList* pNames) { m_pMainPortNames = pNames; }
    // Where the ports come from (SerialPortEnumerator unless set).
    void SetPortEnumerator(EnumerateFn fn) { m_fnEnumerate = std::move(fn); }

    // Prepares the search and starts the step; false without a channel.
    bool Start();
    // Ends a search still running without a connection, leaving no port,
    // socket or handshake of its own behind (a connection that started
    // meanwhile owns the links and is left alone).
    void Abort();
    // One step (the timer's; tests call it themselves).
    void OnStep();
    // Tests drive the steps themselves: a longer period keeps the timer quiet.
    void SetStepInterval(int ms);
    bool IsStepTimerActive() const;

    bool IsSearching() const { return m_bSearching; }
    int GetProgress() const { return m_nProgress; }
    int GetPortIndex() const { return m_nPortIndex; }
    int GetPortCount() const { return m_nPortCount; }
    int GetTries() const { return m_nTries; }
    int GetTicks() const { return m_nTicks; }
    const QStringList& GetPortNames() const { return m_strPortNames; }
    QString Status() const { return m_strStatus; }

signals:
    void StatusChanged(const QString& text);
    void ProgressChanged(int nProgress);
    // The unit answered over this link (before Finished).
    void Connected(int nIndex);
    // The search is over, with or without a connection.
    void Finished(bool bConnected);

private:
    void FillPortList();
    void UsbStep();
    void ComStep();
    void NetStep();
    void OnReceived();
    void DropUsbStragglers();
    void QueueHandshake();
    // A handshake every second step while the target has tries left; false
    // once they are spent.
    bool RetryHandshake(CLinkTransport* pLine);
    void NextTarget();
    void SetProgress(int n);
    // One step of running the bar out; at its end the search gives up.
    void RunOutProgress();
    void SetStatus(const QString& text);
    void ConnectTo(int nIndex);
    void GiveUp();
    void StopSearch(bool bConnected);
    void Release();

    QTimer* m_pStepTimer;
    QStringList m_strPortNames;
    QString m_strStatus;
    int m_nProgress = 0;
    int m_nPortIndex = 0;
    int m_nPortCount = 0;
    bool m_bTcpConnected = false;
    bool m_bTcpAttempted = false;
    bool m_bTcpFailed = false;
    int m_nTries = 0;
    int m_nTicks = 0;
    SLinks m_links;

    bool m_bSearching = false;
    int m_nOpenPort = -1;     // index of the port the search has open
    int m_nAnsweredPort = -1; // the port whose own bytes acknowledged
    STexts m_texts;
    QStringList* m_pMainPortNames = nullptr;
    EnumerateFn m_fnEnumerate;
};
