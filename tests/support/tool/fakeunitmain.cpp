// lumbra-fakeunit: the test unit on a loopback TCP port, so the application
// can be tried without hardware. Usage: lumbra-fakeunit [port] (default 8899).
#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>

#include "../fakeunittcp.h"
#include "link/codec/linkstate.h"
#include "model/audiodata.h"

namespace {
// A person trying the application wants a unit that looks like one: the
// model's own defaults with ordinary volumes, in the live memory and in every
// stored mode (the test pattern keeps its names, password and system values).
void FillPlausibleRecords(CFakeUnit& unit)
{
    CAudioData model;
    model.m_dataVolSetting.SetMusicVolume(40);
    model.m_dataVolSetting.SetMicVolume(60);
    model.m_dataVolSetting.SetEffectVolume(30);
    model.m_dataVolSetting.SetMaxMusicVolume(84);
    model.m_dataVolSetting.SetMaxMicVolume(84);
    model.m_dataVolSetting.SetMaxEffectVolume(84);
    CDeviceParamImage img{};
    model.StoreToImage(img);
    std::copy(std::begin(img.m_wRecords), std::end(img.m_wRecords), unit.m_image.m_wRecords);
    for (auto& mode : unit.m_modes)
        std::copy(std::begin(img.m_wRecords), std::end(img.m_wRecords), mode.begin());
    for (auto& mode : unit.m_hideModes)
        std::copy(std::begin(img.m_wRecords), std::end(img.m_wRecords), mode.begin());
}
} // namespace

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
    unit.m_unit.FillPattern();
    FillPlausibleRecords(unit.m_unit);
    if (unit.Listen(static_cast<quint16>(port)) == 0) {
        QTextStream(stderr) << "cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    QTextStream(stdout) << "fake unit listening on 127.0.0.1:" << unit.Port() << "\n";
    return app.exec();
}
