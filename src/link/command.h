#pragma once
// The one channel between the program and the unit. It owns the request
// queue (only its head is ever on the wire), drives the serial port, writes
// the head on the serial, USB and TCP links, and decodes the unit's replies
// (serial and TCP: CReplyDecoder; USB: CUsbReplyDecoder) into the device
// parameter image. Completed reads are announced to the main window by
// posted messages. UI thread only; the USB reader posts its reports here.
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

#include "link/codec/replydecoder.h"
#include "link/codec/senddataqueue.h"
#include "link/codec/usbreplydecoder.h"
#include "model/frame.h"
#include "platform/messages.h"

class QSerialPort;
class CClientSocket;
class CUSBHid;

// Posted to the serial notification window when the port has received bytes;
// wParam carries the event bits (EV_RXCHAR), the window's handler then calls
// CCommand::OnSerialData.
constexpr UINT WM_SERIAL_EVENT = WM_USER + 430;
constexpr unsigned EV_RXCHAR = 0x0001;

class CCommand : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSerialBaud = 115200;
    static constexpr int kHidReportSize = CUsbReplyDecoder::kReportSize;

    // pSerial null: the channel makes its own port object.
    explicit CCommand(QSerialPort* pSerial = nullptr, QObject* parent = nullptr);
    ~CCommand() override;

    // The window told about completed reads (WM_DEVICE_ONLINE, …).
    void SetMainWnd(QObject* pMainWnd) { m_pMainWnd = pMainWnd; }
    QObject* GetMainWnd() const { return m_pMainWnd; }
    // The USB device SendHeadHID writes through.
    void SetUsbHid(CUSBHid* pUsbHid) { m_pUsbHid = pUsbHid; }

    // Serial port: 115200 8N1, no flow control. Reopens under the new name
    // when a port is open. False when the port does not open or refuses a
    // setting (it may then still be open; the next open or close closes it).
    bool OpenSerial(const QString& portName, QObject* pNotifyWnd);
    // False when no port was open (the notification window is then kept).
    bool CloseSerial();
    bool IsSerialOpen() const;
    QObject* GetNotifyWnd() const { return m_pNotifyWnd; }

    // Transmission of the head request, one form per link. Each marks the
    // head as transmitted (send pending cleared); false on an empty queue.
    bool SendHeadSerial();
    // A head of 65 bytes or more is not written (and still counts as sent).
    bool SendHeadHID();
    bool SendHeadNet(CClientSocket* pSocket);
    // The 65-byte output report of a request: 0, the frame, zero fill. False
    // (report untouched) for a frame of 65 bytes or more.
    static bool BuildHidReport(const CSendData& request, std::uint8_t (&report)[kHidReportSize]);

    // Queue. The queue owns what is added; an empty frame is not queued.
    void Enqueue(CSendData* pRequest);
    void Enqueue(std::unique_ptr<CSendData> request);
    bool Enqueue(CFrame frame);
    int GetQueueCount() const { return m_queue.GetCount(); }
    CSendData* GetHead() const { return m_queue.GetHead(); }
    const CSendDataQueue& GetQueue() const { return m_queue; }
    // Destroys the head (if any), then resets the receive state.
    void PopHead();
    // Destroys every request and resets the receive state; an empty queue is
    // left entirely alone.
    void ClearQueue();

    // Purges the port's input, empties the receive buffer (spaces). The USB
    // assembly area is kept.
    void ResetRx();
    int GetRxCount() const { return m_rxDecoder.GetRxCount(); }
    const std::uint8_t* GetRxBuffer() const { return m_rxDecoder.GetRxBuffer(); }
    const std::uint8_t* GetAssembly() const { return m_usbDecoder.GetAssembly(); }

    // Reply decoding.
    void OnSerialData();                               // the port has bytes
    void OnNetData(const std::uint8_t* data, int n);   // TCP bytes
    void OnHidReport(const std::uint8_t* report, int len); // one 65-byte report

private:
    void Apply(const CReplyOutcome& outcome);

    QSerialPort* m_pSerial;
    QPointer<QObject> m_pNotifyWnd;
    QPointer<QObject> m_pMainWnd;
    CUSBHid* m_pUsbHid = nullptr;
    CSendDataQueue m_queue;
    CReplyDecoder m_rxDecoder;
    CUsbReplyDecoder m_usbDecoder;
    std::uint8_t m_byHidReport[kHidReportSize] = {};
};
