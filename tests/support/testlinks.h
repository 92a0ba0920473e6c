#pragma once
// The application's shared link objects as a test makes them: the model, the
// command channel, the three lines (USB through the fake device, present or
// not) and the session over them. The search takes its serial ports from
// m_ports.
#include <QStringList>

#include "link/clientsocket.h"
#include "link/command.h"
#include "link/linksession.h"
#include "link/seriallink.h"
#include "link/usbhid.h"
#include "model/audiodata.h"
#include "fakehiddevice.h"

class CTestLinks
{
public:
    explicit CTestLinks(bool bUsbPresent = false);
    ~CTestLinks();
    CTestLinks(const CTestLinks&) = delete;
    CTestLinks& operator=(const CTestLinks&) = delete;

    // Connects over TCP to the port as the search does once the unit has
    // answered; false when the socket does not connect.
    bool ConnectNet(quint16 port);

    CAudioData m_model;
    CCommand m_cmd;
    CSerialLink m_serial;
    CClientSocket m_sock;
    CFakeHidDevice m_hid;
    CUSBHid m_usb{&m_hid};
    CLinkSession m_session{{&m_cmd, &m_serial, &m_sock, &m_usb, &m_model}};
    QStringList m_ports;
};
