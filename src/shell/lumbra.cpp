#include "shell/lumbra.h"

#include "pages/pageglobals.h"

#include <QDir>
#include <QLockFile>

#include "link/clientsocket.h"
#include "link/command.h"
#include "link/linksession.h"
#include "link/seriallink.h"
#include "link/usbhid.h"
#include "model/audiodata.h"
#include "model/datadefine.h"

#include "platform/prompt.h"
#include "shell/lumbradlg.h"
#include "pages/uitext.h"

CLumbraApp theApp;

CLumbraApp::CLumbraApp() = default;

CLumbraApp::~CLumbraApp() = default;

void CLumbraApp::LoadUiTexts(int language)
{
    LoadUiTextSets(language);
}

QString CLumbraApp::LockFilePath() const
{
    const QString dir = m_strLockDir.isEmpty() ? QDir::tempPath() : m_strLockDir;
    return QDir(dir).filePath(QStringLiteral("Lumbra"));
}

bool CLumbraApp::CheckSingleInstance()
{
    auto lock = std::make_unique<QLockFile>(LockFilePath());
    // A lock is only ever stale when its owner died; the time since it was
    // taken says nothing while the first instance is still running.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_pInstanceLock = std::move(lock);
        return true;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        CPrompt::MessageBox(nullptr, gUiTextCurrent[13][21], gUiTextCurrent[13][3], CPrompt::Ok);
        return false;
    }
    // The lock file cannot be made (no permission, no folder): go on unguarded.
    return true;
}

void CLumbraApp::CreateSharedObjects()
{
    // No constructor opens a port, socket or device; the session, made last,
    // uses the others.
    m_pAudioData = new CAudioData;
    gAudioData = m_pAudioData;
    m_pSerialPort = new CSerialLink;
    m_pCommand = new CCommand;
    m_pClientSocket = new CClientSocket;
    m_pUsbHid = new CUSBHid;
    m_pLinkSession = new CLinkSession({m_pCommand, m_pSerialPort, m_pClientSocket, m_pUsbHid, m_pAudioData});
}

void CLumbraApp::ReleaseSharedObjects()
{
    // Reverse order, while the Qt application still exists; the window's
    // shut-down has already closed the device and the ports.
    delete m_pLinkSession;
    m_pLinkSession = nullptr;
    delete m_pUsbHid;
    m_pUsbHid = nullptr;
    delete m_pClientSocket;
    m_pClientSocket = nullptr;
    delete m_pCommand;
    m_pCommand = nullptr;
    delete m_pSerialPort;
    m_pSerialPort = nullptr;
    if (gAudioData == m_pAudioData)
        gAudioData = nullptr;
    delete m_pAudioData;
    m_pAudioData = nullptr;
}

bool CLumbraApp::InitInstance()
{
    // The texts come first, so that even a refused second start speaks English.
    LoadUiTexts(1);
    // The few model failures meant for the user reach them as message boxes.
    gModelMessageBox = [](const char* utf8Text) { CPrompt::MessageBox(nullptr, QString::fromUtf8(utf8Text)); };
    if (!CheckSingleInstance())
        return false;
    CreateSharedObjects();
    {
        CLumbraDlg dlg;
        dlg.DoModal();
    }
    return false;
}

int CLumbraApp::ExitInstance()
{
    ReleaseSharedObjects();
    m_pInstanceLock.reset();
    return 0;
}
