// lumbra-fakeunit: the test unit on a loopback TCP port, so the application
// can be tried without hardware. Usage: lumbra-fakeunit [port] (default 8899).
#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>

#include "../fakeunittcp.h"
#include "link/codec/linkstate.h"


int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool ok = true;
    const int port = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt(&ok) : kDefaultDevicePort;
    if (!ok || port <= 0 || port > 65535) {
        QTextStream(stderr) << "usage: lumbra-fakeunit [port]\n";
        return 2;
    }
    CFakeUnitTcp unit;
    unit.m_unit.FillPlausible();
    if (unit.Listen(static_cast<quint16>(port)) == 0) {
        QTextStream(stderr) << "cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    QTextStream(stdout) << "fake unit listening on 127.0.0.1:" << unit.Port() << "\n";
    return app.exec();
}
