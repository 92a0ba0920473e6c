#pragma once
// The test's link objects as the application object's shared objects, for
// as long as this lives (the main window and its pages take them from there).
#include "shell/lumbra.h"
#include "testlinks.h"

class CAppObjects
{
public:
    explicit CAppObjects(CTestLinks& links)
    {
        theApp.m_pAudioData = &links.m_model;
        theApp.m_pCommand = &links.m_cmd;
        theApp.m_pSerialPort = &links.m_serial;
        theApp.m_pClientSocket = &links.m_sock;
        theApp.m_pUsbHid = &links.m_usb;
        theApp.m_pLinkSession = &links.m_session;
    }
    ~CAppObjects()
    {
        theApp.m_pAudioData = nullptr;
        theApp.m_pCommand = nullptr;
        theApp.m_pSerialPort = nullptr;
        theApp.m_pClientSocket = nullptr;
        theApp.m_pUsbHid = nullptr;
        theApp.m_pLinkSession = nullptr;
    }
    CAppObjects(const CAppObjects&) = delete;
    CAppObjects& operator=(const CAppObjects&) = delete;
};
