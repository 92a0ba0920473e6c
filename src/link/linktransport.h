#pragma once
// One line to the unit, whatever carries it: the serial port, the TCP
// connection or the USB HID interface. It writes a frame's bytes and says
// when bytes have arrived; it knows nothing of requests or replies. The
// command channel talks to whichever line is in use through this interface
// only.
//
// Everything here runs on the UI thread (the USB reader hands its reports
// over before they are announced).
#include <QByteArray>
#include <QObject>

#include <cstdint>

#include "link/codec/linkstate.h"

class CLinkTransport : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual ELinkKind LinkKind() const = 0;
    virtual bool IsOpen() const = 0;
    // Hands one frame to the line without waiting for it to leave; false
    // when the line is closed or refuses it. A frame that never arrives is
    // the scheduler's reply time-out.
    virtual bool WriteBytes(const std::uint8_t* data, int len) = 0;
    // Drops bytes received but not yet announced (the receive state is being
    // reset). Only a port with a driver buffer has any.
    virtual void PurgeInput() {}
    virtual void Close() = 0;

signals:
    // Bytes from the unit: a piece of the serial or TCP stream, or one USB
    // input report of 65 bytes (report id 0 in front).
    void BytesReceived(const QByteArray& bytes);
    // The line went away under a connection (the port failed or was
    // unplugged, the unit hung up). The line is already closed.
    void LinkLost();
};
