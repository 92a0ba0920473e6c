#pragma once
// The serial ports of this machine, for the connection search to try one
// after the other. Qt's port list (QSerialPortInfo) is the one source; it
// cannot fail, so nothing here throws.
//
// Record contract (what the search relies on):
//  - strFriendlyName: the name the search opens the port by (ttyUSB0); never
//    empty after enumeration;
//  - strDevPath: the device node (/dev/ttyUSB0);
//  - strPortName: the port's own name (ttyUSB0);
//  - bUsbDevice: the port sits on a USB device (it carries USB vendor and
//    product ids); nothing reads it;
//  - strPortDesc: the driver's or device's description, else the friendly
//    name, with a trailing " (…)" cut off.
#include <QList>
#include <QString>

#include <functional>

class QSerialPortInfo;

struct SerialPortInfo
{
    QString strDevPath;
    QString strPortName;
    QString strFriendlyName;
    bool bUsbDevice = false;
    QString strPortDesc;
};

// Empties ports, then lists every serial port in the order Qt finds them.
// bDropBusy: leave out ports another program holds open.
void SerialPortEnumerator(QList<SerialPortInfo>& ports, bool bDropBusy);

// One record made from Qt's port information (before tidying).
SerialPortInfo MakeSerialPortInfo(const QSerialPortInfo& info);

// The tidy-up every record goes through, in order: with bDropBusy, a record
// isBusy reports is removed (and the record moving into its place is looked
// at next); an empty friendly name becomes the port name; an empty
// description becomes the friendly name, and "Name (X)" is cut to "Name".
void TidySerialPortInfos(QList<SerialPortInfo>& ports, bool bDropBusy,
                         const std::function<bool(const SerialPortInfo&)>& isBusy);

// Whether another program holds the port: it cannot be opened for reading
// and writing.
bool IsSerialPortBusy(const SerialPortInfo& port);
