#include "link/linksession.h"

#include "link/clientsocket.h"
#include "link/command.h"
#include "link/hidhotplugmonitor.h"
#include "link/linkbatches.h"
#include "link/linkscheduler.h"
#include "link/seriallink.h"
#include "link/usbhid.h"
#include "model/audiodata.h"
#include "model/datadefine.h"
#include "model/deviceparamimage.h"

namespace {
const CFrameBuilder& Builder(CAudioData* pModel)
{
    static const CFrameBuilder builder;
    return pModel ? *pModel : builder;
}
} // namespace

CLinkSession::CLinkSession(const SLinks& links, QObject* parent)
    : QObject(parent)
    , m_links(links)
    , m_pModel(links.pAudioData)
    , m_pCommand(links.pCommand)
    , m_pSerial(links.pSerial)
    , m_pSocket(links.pSocket)
    , m_pUsbHid(links.pUsbHid)
    , m_pScheduler(new CLinkScheduler(links.pCommand, links.pAudioData, this))
{
    if (m_pCommand)
        m_pCommand->SetListener(this);
    connect(m_pScheduler, &CLinkScheduler::GiveUp, this, [this] { Teardown(m_pScheduler->Link()); });
    // A line that fails under the connection ends it at once.
    auto lost = [this](ELinkKind link) {
        if (IsSessionOn(link))
            OnLinkLost();
    };
    if (m_pSerial)
        connect(m_pSerial, &CLinkTransport::LinkLost, this, [lost] { lost(kLinkCom); });
    if (m_pSocket)
        connect(m_pSocket, &CLinkTransport::LinkLost, this, [lost] { lost(kLinkNet); });
    // Every edit goes out as soon as nothing is in flight.
    SetModelChangedListener(&CLinkSession::OnModelChanged, this);
}

CLinkSession::~CLinkSession()
{
    ClearModelChangedListener(this);
    Shutdown();
    if (m_pCommand && m_pCommand->GetListener() == this)
        m_pCommand->SetListener(nullptr);
}

void CLinkSession::OnModelChanged(void* pContext)
{
    static_cast<CLinkSession*>(pContext)->m_pScheduler->RequestPump();
}

bool CLinkSession::RegisterHidNotification()
{
    if (m_pHotplug)
        return m_pHotplug->IsRunning();
    m_pHotplug = new CHidHotplugMonitor(gHidVendorId, gHidProductId, this);
    connect(m_pHotplug, &CHidHotplugMonitor::DeviceChange, this, [this](int nEvent) { OnDeviceChange(nEvent); });
    return m_pHotplug->Start();
}

void CLinkSession::OpenUsbAtStart()
{
    gRetryCount = 0;
    // The unit found on USB at start is the link to try first; otherwise the
    // search starts with the serial ports.
    gLinkKind = kLinkCom;
    if (!m_pUsbHid)
        return;
    m_pUsbHid->EnumerateDevices();
    if (m_pUsbHid->OpenDevice()) {
        gLinkKind = kLinkUsb;
        m_pUsbHid->StartReadThread();
    }
}

void CLinkSession::RunUsbReader()
{
    if (m_pUsbHid->HasReadThread())
        m_pUsbHid->ResumeRead();
    else
        m_pUsbHid->StartReadThread();
}

// ---- what the user asks for ------------------------------------------------

void CLinkSession::ShowConnectDialog()
{
    if (gOnline) {
        // Online, the prompt asks the unit to end the connection instead.
        OnDisconnect();
        return;
    }
    if (m_pSearch || m_bShutDown || !m_pCommand)
        return;
    auto* search = new CLinkSearch(m_links, this);
    search->SetTexts(m_searchTexts);
    search->SetMainPortNames(&m_strPortNames);
    if (m_fnEnumeratePorts)
        search->SetPortEnumerator(m_fnEnumeratePorts);
    connect(search, &CLinkSearch::Connected, this, &CLinkSession::OnConnected);
    connect(search, &CLinkSearch::Finished, search, &QObject::deleteLater);
    m_pSearch = search;
    if (!search->Start()) {
        delete search;
        return;
    }
    emit SearchStarted(search);
}

void CLinkSession::Reconnect()
{
    gLinkKind = kLinkCom;
    if (m_pUsbHid) {
        if (!m_pUsbHid->HasReadThread()) {
            if (m_pUsbHid->OpenDevice()) {
                gLinkKind = kLinkUsb;
                m_pUsbHid->StartReadThread();
            }
        } else if (m_pUsbHid->IsOpened()) {
            gLinkKind = kLinkUsb;
            m_pUsbHid->ResumeRead();
        }
    }
    OnReconnect();
}

LRESULT CLinkSession::OnReconnect()
{
    if (m_pCommand)
        m_pCommand->ClearQueue();
    ShowConnectDialog();
    return 0;
}

void CLinkSession::SearchNewAddress()
{
    if (!gOnline) {
        // A socket left from an earlier attempt goes; the search makes its own.
        if (m_pSocket)
            m_pSocket->Close();
        ShowConnectDialog();
        return;
    }
    // The unit is let go in order; the search follows the teardown.
    m_bSearchAfterTeardown = true;
    OnDisconnect();
}

LRESULT CLinkSession::OnDisconnect()
{
    if (!m_pCommand)
        return 0;
    gDisconnectPending = 1;
    m_pCommand->Enqueue(Builder(m_pModel).BuildDisconnectFrame());
    return 0;
}

// ---- the connection ----------------------------------------------------------

void CLinkSession::OnConnected(int nIndex)
{
    if (!gDeviceAnswered || !m_pCommand || m_bShutDown)
        return;
    ELinkKind link = kLinkCom;
    CLinkTransport* line = m_pSerial;
    if (nIndex == CLinkSearch::kConnectedUsb) {
        link = kLinkUsb;
        line = m_pUsbHid;
    } else if (nIndex == CLinkSearch::kConnectedNet) {
        link = kLinkNet;
        line = m_pSocket;
    } else {
        // A port that does not open makes the first request time out.
        OpenComLink(m_strPortNames.value(nIndex));
    }
    gSessionLinkKind = gLinkKind = link;
    m_pCommand->SetTransport(line);
    if (m_pModel)
        m_pModel->SetAllDirty(false);
    QueueFullRead();
    m_pScheduler->Start(link);
    gOnline = 1;
    emit Busy(0);
}

void CLinkSession::QueueFullRead()
{
    if (m_pCommand)
        CLinkBatches::Queue(*m_pCommand, CLinkBatches::FullRead(Builder(m_pModel), ELinkKind(gSessionLinkKind)));
}

void CLinkSession::QueueModeRecall(int nMode)
{
    if (m_pCommand)
        CLinkBatches::Queue(*m_pCommand,
                            CLinkBatches::ModeRecall(Builder(m_pModel), ELinkKind(gSessionLinkKind), nMode));
}

void CLinkSession::QueueHideModeRecall(int nMode)
{
    if (m_pCommand)
        CLinkBatches::Queue(*m_pCommand,
                            CLinkBatches::HideModeRecall(Builder(m_pModel), ELinkKind(gSessionLinkKind), nMode));
}

bool CLinkSession::OpenComLink(const QString& portName)
{
    if (!m_pSerial || portName.isEmpty() || !m_pSerial->Open(portName))
        return false;
    gOnline = 1;
    return true;
}

bool CLinkSession::IsSessionOn(ELinkKind link) const
{
    return gSessionLinkKind == link && (gOnline || m_pScheduler->IsRunning());
}

void CLinkSession::ClearLinkFlags()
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

void CLinkSession::EndSession(ELinkKind link)
{
    if (m_pCommand) {
        m_pCommand->ClearQueue();
        // The next session may find another unit, or this one at another pace.
        m_pCommand->ForgetUnit();
    }
    ClearLinkFlags();
    emit Offline(link);
    SearchIfAsked();
}

void CLinkSession::CloseComLink()
{
    m_pScheduler->Stop();
    if (m_pSerial)
        m_pSerial->Close();
    EndSession(kLinkCom);
}

void CLinkSession::CloseNetLink()
{
    m_pScheduler->Stop();
    if (m_pSocket)
        m_pSocket->Close();
    EndSession(kLinkNet);
}

void CLinkSession::CloseUsbLink()
{
    m_pScheduler->Stop();
    // Stops and joins the reader before the device closes.
    if (m_pUsbHid)
        m_pUsbHid->CloseDevice();
    EndSession(kLinkUsb);
}

void CLinkSession::Teardown(ELinkKind link)
{
    switch (link) {
    case kLinkUsb: CloseUsbLink(); break;
    case kLinkCom: CloseComLink(); break;
    case kLinkNet: CloseNetLink(); break;
    default: break;
    }
}

void CLinkSession::SearchIfAsked()
{
    if (!m_bSearchAfterTeardown || m_bShutDown)
        return;
    m_bSearchAfterTeardown = false;
    // After the teardown has been shown.
    QMetaObject::invokeMethod(this, [this] { OnReconnect(); }, Qt::QueuedConnection);
}

LRESULT CLinkSession::OnLinkLost()
{
    Teardown(ELinkKind(gSessionLinkKind));
    emit LinkLost();
    return 0;
}

bool CLinkSession::OnDeviceChange(int nEvent)
{
    if (!m_pUsbHid || m_bShutDown)
        return true;
    if (nEvent == CHidHotplugMonitor::kDeviceArrival) {
        // A device already open (and perhaps in use) is left alone.
        if (gOnline && m_pUsbHid->IsOpened())
            return true;
        // The unit is ready on USB; the user starts the connection.
        if (m_pUsbHid->OpenDevice()) {
            gLinkKind = kLinkUsb;
            RunUsbReader();
        }
        return true;
    }
    if (nEvent != CHidHotplugMonitor::kDeviceRemoveComplete)
        return true;
    if (IsSessionOn(kLinkUsb)) {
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
        RunUsbReader();
    } else {
        if (!gOnline)
            gLinkKind = kLinkCom;
        if (m_pUsbHid->HasReadThread())
            m_pUsbHid->PauseRead();
    }
    return true;
}

// ---- announcements and requests ------------------------------------------------

LRESULT CLinkSession::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DEVICE_ONLINE: return OnDeviceOnline();
    case WM_DEVICE_DISCONNECTED: return OnLinkLost();
    case WM_MODE_LOADED: return OnModeLoaded();
    case WM_HIDE_MODE_LOADED: return OnHideModeLoaded();
    case WM_UPLOAD_DONE: return OnUploadDone();
    case WM_KEY_CONTROL_VALUE:
        // Display only: the unit already applied the value from its own panel.
        emit KeyControlValue(int(wParam));
        return 0;
    case WM_RECALL_MODE: return OnRecallMode(int(lParam));
    case WM_RECALL_HIDE_MODE: return OnRecallHideMode(int(lParam));
    case WM_UPLOAD_ALL: return OnUploadAll();
    case WM_UPLOAD_HIDE_DATA: return OnUploadHideData();
    case WM_RECONNECT: return OnReconnect();
    case WM_DISCONNECT: return OnDisconnect();
    default: return 0;
    }
}

LRESULT CLinkSession::OnDeviceOnline()
{
    // A read that a teardown cut off announces nothing.
    if (!gOnline)
        return 0;
    if (m_pModel)
        m_pModel->LoadFromImage(gDeviceParamImage);
    emit Online();
    // Whatever the refreshed pages marked is the unit's own value already.
    if (m_pModel)
        m_pModel->SetAllDirty(false);
    if (m_pCommand)
        m_pCommand->ClearQueue();
    if (gDeviceParamImage.m_wPanelLock == 1)
        emit PanelLocked(gSessionLinkKind != kLinkUsb);
    return 0;
}

LRESULT CLinkSession::OnRecallMode(int nMode)
{
    return Recall(false, nMode);
}

LRESULT CLinkSession::OnRecallHideMode(int nMode)
{
    return Recall(true, nMode);
}

LRESULT CLinkSession::Recall(bool bHidden, int nMode)
{
    // Offline there is no link to carry the batch, and claiming to be online
    // would stop the next search.
    if (!gOnline)
        return 0;
    const auto n = static_cast<std::int16_t>(nMode);
    (bHidden ? gDeviceParamImage.m_wHideCurMode : gDeviceParamImage.m_wCurMode) = static_cast<std::uint16_t>(n - 1);
    if (bHidden) {
        QueueHideModeRecall(n);
        gHideModeRecallPending = 1;
    } else {
        QueueModeRecall(n);
        gModeRecallPending = 1;
    }
    emit Busy(kRecallAutoHideMs);
    return 0;
}

LRESULT CLinkSession::OnModeLoaded()
{
    gModeRecallPending = 0;
    if (m_pModel)
        m_pModel->LoadFromImage(gDeviceParamImage);
    // Unlike a full read, the side panel keeps its tab and the queue its requests.
    emit ModeLoaded();
    if (m_pModel)
        m_pModel->SetAllDirty(false);
    return 0;
}

LRESULT CLinkSession::OnHideModeLoaded()
{
    gHideModeRecallPending = 0;
    if (m_pModel)
        m_pModel->LoadHiddenFromImage(gDeviceParamImage);
    emit HideModeLoaded();
    return 0;
}

LRESULT CLinkSession::OnUploadAll()
{
    return Upload(false);
}

LRESULT CLinkSession::OnUploadHideData()
{
    return Upload(true);
}

LRESULT CLinkSession::Upload(bool bHidden)
{
    if (!gOnline || !m_pModel || !m_pCommand)
        return 0;
    if (bHidden)
        m_pModel->StoreToImage(gDeviceParamImage);
    else
        m_pModel->StoreUploadToImage(gDeviceParamImage);
    m_pModel->SetAllDirty(false);
    emit Uploading(bHidden);
    emit Busy(bHidden ? kHideUploadAutoHideMs : kUploadAutoHideMs);
    const auto link = ELinkKind(gSessionLinkKind);
    // The whole upload ends with a read-back that announces it; the hidden
    // one has none.
    if (!bHidden)
        gUploadPending = 1;
    CLinkBatches::Queue(*m_pCommand,
                        bHidden ? CLinkBatches::HideUpload(*m_pModel, link) : CLinkBatches::Upload(*m_pModel, link));
    return 0;
}

LRESULT CLinkSession::OnUploadDone()
{
    if (m_pModel) {
        m_pModel->m_dataVolSetting.LoadFromImage(gDeviceParamImage);
        m_pModel->m_dataVolSetting.SetAllDirty(false);
    }
    emit UploadDone();
    return 0;
}

// ---- shut-down ---------------------------------------------------------------

void CLinkSession::Shutdown()
{
    if (m_bShutDown)
        return;
    m_bShutDown = true;
    m_bSearchAfterTeardown = false;
    m_pScheduler->Stop();
    if (m_pHotplug)
        m_pHotplug->Stop();
    // A search still running leaves no port or socket of its own behind.
    if (m_pSearch)
        m_pSearch->Abort();
    // The reader is stopped and joined before the device closes; closing a
    // port or socket that is not open does nothing.
    if (m_pUsbHid)
        m_pUsbHid->CloseDevice();
    if (m_pSerial)
        m_pSerial->Close();
    if (m_pCommand)
        m_pCommand->ClearQueue();
    if (m_pSocket)
        m_pSocket->Close();
    ClearLinkFlags();
}
