/*
 * Builds the list of this machine's serial ports. Each port Qt reports becomes a record, and then
 * one tidy pass may drop ports another program holds and fills in empty names and descriptions.
 * With bDropBusy set, the busy test opens and closes every port in turn.
 */
#include "link/serialportenumerator.h"

#include <QSerialPort>
#include <QSerialPortInfo>

SerialPortInfo MakeSerialPortInfo(const QSerialPortInfo& info)
{
    SerialPortInfo port;
    port.strDevPath = info.systemLocation();
    port.strPortName = info.portName();
    // The friendly name starts as the port name, so the tidy fallback only fills records built
    // some other way.
    port.strFriendlyName = info.portName();
    port.bUsbDevice = info.hasVendorIdentifier() && info.hasProductIdentifier();
    port.strPortDesc = info.description();
    return port;
}

void TidySerialPortInfos(QList<SerialPortInfo>& ports, bool bDropBusy,
                         const std::function<bool(const SerialPortInfo&)>& isBusy)
{
    // The index moves on only when a record is kept.
    for (qsizetype i = 0; i < ports.size();) {
        if (bDropBusy && isBusy && isBusy(ports[i])) {
            ports.removeAt(i);
            continue; // the next record now sits at i
        }
        SerialPortInfo& port = ports[i];
        if (port.strFriendlyName.isEmpty())
            port.strFriendlyName = port.strPortName;
        if (port.strPortDesc.isEmpty())
            port.strPortDesc = port.strFriendlyName;
        // "Communications Port (COM1)" reads "Communications Port".
        const qsizetype open = port.strPortDesc.indexOf(QLatin1String(" ("));
        const qsizetype close = port.strPortDesc.indexOf(QLatin1Char(')'));
        // The cut needs " (" after at least one character and the first ')' as the last character.
        // So "A (B) (C)" and " (COM1)" stay whole.
        if (open >= 1 && close == port.strPortDesc.size() - 1)
            port.strPortDesc.truncate(open);
        ++i;
    }
}

bool IsSerialPortBusy(const SerialPortInfo& port)
{
    QSerialPort probe;
    // The port is opened by its device node when one is known, else by its port name.
    probe.setPortName(port.strDevPath.isEmpty() ? port.strPortName : port.strDevPath);
    // Any failure to open counts as busy, not only a port held elsewhere.
    if (!probe.open(QIODevice::ReadWrite))
        return true;
    probe.close();
    return false;
}

void SerialPortEnumerator(QList<SerialPortInfo>& ports, bool bDropBusy)
{
    ports.clear();
    const QList<QSerialPortInfo> found = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : found)
        ports.append(MakeSerialPortInfo(info));
    TidySerialPortInfos(ports, bDropBusy, IsSerialPortBusy);
}
