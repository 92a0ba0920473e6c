#include "testlinks.h"

#include "link/codec/linkstate.h"

CTestLinks::CTestLinks(bool bUsbPresent)
{
    m_hid.SetPresent(bUsbPresent);
    m_session.SetPortEnumerator([this](QList<SerialPortInfo>& ports, bool) {
        ports.clear();
        for (const QString& p : m_ports) {
            SerialPortInfo info;
            info.strFriendlyName = info.strPortName = info.strDevPath = p;
            ports.push_back(info);
        }
    });
}

CTestLinks::~CTestLinks()
{
    m_session.Shutdown();
    ResetLinkState();
}
