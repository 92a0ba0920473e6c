#pragma once
// The connection to the unit from start to end, whichever link carries it.
// It starts a connection on the link the search found, queues the full read,
// keeps the link state that recalls and uploads rely on, takes the reply
// decoders' announcements, asks the unit to disconnect, tears each kind of
// link down (also at once when the line itself is lost), follows the
// plugging and unplugging of the unit's USB device and runs the search.
//
// What happened is announced by signals; the main window only shows it
// (status, busy popup, pages, the unlock dialog). The page bar and the main
// control page ask the session to connect and disconnect. UI thread only.
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "link/codec/linkstate.h"
#include "link/linksearch.h"
#include "platform/msghandler.h"

class CAudioData;
class CClientSocket;
class CCommand;
class CHidHotplugMonitor;
class CLinkScheduler;
class CLinkTransport;
class CSerialLink;
class CUSBHid;

class CLinkSession : public QObject, public CMsgHandler
{
    Q_OBJECT
public:
    // Auto-hide times of the busy popup after a request of the user.
    static constexpr int kRecallAutoHideMs = 3000;
    static constexpr int kUploadAutoHideMs = 5000;
    static constexpr int kHideUploadAutoHideMs = 1000;

    // The application's shared objects (the search's too); not owned. Any
    // may be null (the session then does without that link).
    using SLinks = CLinkSearch::SLinks;

    explicit CLinkSession(const SLinks& links, QObject* parent = nullptr);
    ~CLinkSession() override;

    // ---- start-up
    // Hot-plug notifications of the unit's USB device; false when they
    // cannot be had (the program runs on without them).
    bool RegisterHidNotification();
    // Opens the unit on USB when it is plugged in (the search then starts
    // there, otherwise with the serial ports) and starts its reader.
    void OpenUsbAtStart();

    // ---- what the user asks for
    // Online: asks the unit to disconnect. Offline: starts the search (one
    // at a time); SearchStarted hands it to whoever shows it.
    void ShowConnectDialog();
    // The Connect button while offline: the unit is looked for on USB again,
    // the queue emptied, and the search started.
    void Reconnect();
    // A newly typed unit address: offline the search starts at once; online
    // the unit is let go in order first and the search follows the teardown.
    void SearchNewAddress();

    // ---- the connection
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

    // The decoders' announcements and the link requests of the pages
    // (WM_RECALL_MODE, WM_UPLOAD_ALL, WM_RECONNECT, WM_DISCONNECT, …).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDeviceOnline();
    LRESULT OnLinkLost();
    LRESULT OnRecallMode(int nMode);
    LRESULT OnModeLoaded();
    LRESULT OnRecallHideMode(int nMode);
    LRESULT OnHideModeLoaded();
    LRESULT OnUploadAll();
    LRESULT OnUploadDone();
    LRESULT OnUploadHideData();
    LRESULT OnReconnect();
    LRESULT OnDisconnect();

    // The one shut-down of every link: stops the search and the scheduler,
    // stops and joins the USB reader, closes the device and the ports,
    // forgets every pending batch. Runs once; nothing starts afterwards.
    void Shutdown();
    bool IsShutDown() const { return m_bShutDown; }

    CLinkScheduler& Scheduler() { return *m_pScheduler; }
    CLinkSearch* Search() const { return m_pSearch; }
    CHidHotplugMonitor* HotplugMonitor() const { return m_pHotplug; }
    // Where the search takes its serial ports from (the system's unless set).
    void SetPortEnumerator(CLinkSearch::EnumerateFn fn) { m_fnEnumeratePorts = std::move(fn); }
    void SetSearchTexts(const CLinkSearch::STexts& texts) { m_searchTexts = texts; }
    // Serial ports of the last search, by the index the search reports.
    const QStringList& PortNames() const { return m_strPortNames; }

signals:
    // The busy popup is wanted over the window (0: until the read completes
    // or a teardown).
    void Busy(int nAutoHideMs);
    // The full read is in and the model loaded from it.
    void Online();
    // A teardown of this link ended the connection.
    void Offline(int nLink);
    // The teardown came from the unit's disconnect or a lost line.
    void LinkLost();
    void ModeLoaded();       // the model reloaded after a user-mode recall
    void HideModeLoaded();   // the hidden EQ modules reloaded
    void Uploading(bool bHidden); // the model went into the image; its writes follow
    void UploadDone();       // the volume settings were read back
    // The unit's front panel is locked; bTellUser: say so before asking for
    // the password.
    void PanelLocked(bool bTellUser);
    void KeyControlValue(int nValue);
    void SearchStarted(CLinkSearch* pSearch);

private:
    static void OnModelChanged(void* pContext);
    // Whether the connection running (or being read) is on this link.
    bool IsSessionOn(ELinkKind link) const;
    void Teardown(ELinkKind link);
    // What every teardown shares: the queue, the flags and the scheduler
    // forget the connection, and it is announced.
    void EndSession(ELinkKind link);
    void ClearLinkFlags();
    void SearchIfAsked();
    void RunUsbReader();
    LRESULT Recall(bool bHidden, int nMode);
    LRESULT Upload(bool bHidden);

    SLinks m_links;
    CAudioData* m_pModel;
    CCommand* m_pCommand;
    CSerialLink* m_pSerial;
    CClientSocket* m_pSocket;
    CUSBHid* m_pUsbHid;
    CLinkScheduler* m_pScheduler;
    CHidHotplugMonitor* m_pHotplug = nullptr;
    QPointer<CLinkSearch> m_pSearch;
    CLinkSearch::EnumerateFn m_fnEnumeratePorts;
    CLinkSearch::STexts m_searchTexts;
    QStringList m_strPortNames;
    bool m_bShutDown = false;
    bool m_bSearchAfterTeardown = false; // a new address waits for the current link to end
};
