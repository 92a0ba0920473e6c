#pragma once
// The application object: brings the program up, refuses a second instance,
// creates the objects that live for the whole run and runs the main window.
#include <QString>
#include <memory>

class QLockFile;
class CAudioData;
class CCommand;
class CClientSocket;
class CUSBHid;
class CSerialLink;
class CLinkSession;

class CLumbraApp
{
public:
    CLumbraApp();
    ~CLumbraApp();
    CLumbraApp(const CLumbraApp&) = delete;
    CLumbraApp& operator=(const CLumbraApp&) = delete;

    // Runs the whole application and returns false once the main window has
    // closed or start-up was refused (the caller then ends the process).
    bool InitInstance();
    int ExitInstance();

    // 0 Chinese, any other value English.
    void LoadUiTexts(int language);

    // Single-instance guard: a lock file "Lumbra" in the temp folder (tests
    // point it elsewhere). Shows "The program is running!" and returns false
    // when another instance holds it. A lock that cannot be made at all lets
    // start-up go on without the guard.
    bool CheckSingleInstance();
    void SetLockDirectory(const QString& dir) { m_strLockDir = dir; }
    QString LockFilePath() const;

    // The shared objects, created once by InitInstance and kept to the end.
    CAudioData* m_pAudioData = nullptr;
    CSerialLink* m_pSerialPort = nullptr;
    CCommand* m_pCommand = nullptr;
    CClientSocket* m_pClientSocket = nullptr;
    CUSBHid* m_pUsbHid = nullptr;
    // The connection to the unit over whichever of them carries it.
    CLinkSession* m_pLinkSession = nullptr;

private:
    void CreateSharedObjects();
    void ReleaseSharedObjects();

    QString m_strLockDir; // empty: the system's temp folder
    std::unique_ptr<QLockFile> m_pInstanceLock;
};

// The one application object.
extern CLumbraApp theApp;
