/*
 * Builds the link objects with a fake USB device and a port list the test controls, and connects
 * over TCP as the search would.
 */
#include "testlinks.h"

#include "link/codec/linkstate.h"
#include "linkpump.h"

CTestLinks::CTestLinks(bool bUsbPresent)
{
    m_hid.SetPresent(bUsbPresent);
    // Each entry of m_ports serves as friendly name, port name and device path.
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

bool CTestLinks::ConnectNet(quint16 port)
{
    gDevicePort = port;
    m_sock.Connect(QString::fromStdString(gDeviceIP), port);
    if (!CLinkPump::RunUntil([this] { return m_sock.IsConnected(); }))
        return false;
    // The unit counts as answered before the session hears of the connection, as after a real
    // search.
    gDeviceAnswered = 1;
    m_session.OnConnected(CLinkSearch::kConnectedNet);
    return true;
}
