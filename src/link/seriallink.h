#pragma once
// The serial line to the unit: a COM port at 115200 baud, 8 data bits, no
// parity, one stop bit, no flow control. Received bytes are announced as
// they arrive. A port that fails under a connection (a resource, read or
// write error: the adapter was pulled, the line closed) is closed at once
// and announced as lost, so nothing keeps writing into a dead line.
#include <QString>

#include "link/linktransport.h"

class QSerialPort;

class CSerialLink : public CLinkTransport
{
    Q_OBJECT
public:
    static constexpr int kBaudRate = 115200;

    explicit CSerialLink(QObject* parent = nullptr);
    ~CSerialLink() override;

    // Opens the port (closing any port open before). False when it does not
    // open or refuses a setting; it is then closed again.
    bool Open(const QString& portName);
    QString PortName() const;

    ELinkKind LinkKind() const override { return kLinkCom; }
    bool IsOpen() const override;
    bool WriteBytes(const std::uint8_t* data, int len) override;
    void PurgeInput() override;
    void Close() override;

private:
    void OnReadyRead();
    void OnError(int error);

    QSerialPort* m_pPort;
};
