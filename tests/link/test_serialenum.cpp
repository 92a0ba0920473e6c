// The serial-port list the connection search walks.
#include <QSerialPortInfo>

#include <gtest/gtest.h>

#include "link/serialportenumerator.h"

namespace {
// Builds a port record with only its port, friendly and description names set; the other fields
// keep their defaults.
SerialPortInfo Port(const QString& portName, const QString& friendly, const QString& desc)
{
    SerialPortInfo p;
    p.strPortName = portName;
    p.strFriendlyName = friendly;
    p.strPortDesc = desc;
    return p;
}
} // namespace

TEST(SerialPortEnumerator, TidyFillsNamesAndShortensDescriptions)
{
    // Worked: an empty friendly name and description both take the port name; a trailing " (…)" is
    // cut, so "Communications Port (COM1)" becomes "Communications Port"; a description that is
    // only "(…)", text after the ")", or two bracketed groups stay as they are.
    struct Case {
        SerialPortInfo in;
        QString friendly, desc;
    } cases[] = {
        {Port("ttyS0", "", ""), "ttyS0", "ttyS0"},
        {Port("ttyUSB0", "ttyUSB0", "Communications Port (COM1)"), "ttyUSB0", "Communications Port"},
        {Port("x", "ttyACM0", "(COM1)"), "ttyACM0", "(COM1)"},               // " (" must not open the text
        {Port("x", "ttyACM1", "Port (COM1) extra"), "ttyACM1", "Port (COM1) extra"},
        {Port("x", "ttyACM2", "A (B) (C)"), "ttyACM2", "A (B) (C)"},         // the first ")" is not the last
        {Port("x", "ttyACM3", "USB Serial"), "ttyACM3", "USB Serial"},
    };
    for (const Case& c : cases) {
        QList<SerialPortInfo> ports{c.in};
        // With false and no busy test nothing is removed, so exactly one record comes back.
        TidySerialPortInfos(ports, false, nullptr);
        ASSERT_EQ(ports.size(), 1);
        EXPECT_EQ(ports[0].strFriendlyName, c.friendly) << c.in.strPortDesc.toStdString();
        EXPECT_EQ(ports[0].strPortDesc, c.desc) << c.in.strPortDesc.toStdString();
    }
}

TEST(SerialPortEnumerator, BusyPortsGoOnlyWhenAskedAndTheNextOneIsStillSeen)
{
    const QList<SerialPortInfo> all{Port("a", "", ""), Port("b", "", ""), Port("c", "", ""), Port("d", "", "")};
    const auto busy = [](const SerialPortInfo& p) { return p.strPortName == "a" || p.strPortName == "b"; };

    QList<SerialPortInfo> kept = all;
    // Without removal the busy test takes nothing away, so all four ports stay.
    TidySerialPortInfos(kept, false, busy);
    EXPECT_EQ(kept.size(), 4);

    QList<SerialPortInfo> dropped = all;
    // With removal a and b go, and c and d, which move into their places, still get their friendly
    // names filled.
    TidySerialPortInfos(dropped, true, busy);
    ASSERT_EQ(dropped.size(), 2);
    EXPECT_EQ(dropped[0].strFriendlyName, "c") << "the record moving into a removed one's place is tidied too";
    EXPECT_EQ(dropped[1].strFriendlyName, "d");

    // A device path that does not exist cannot be opened, so the port is reported busy.
    SerialPortInfo missing = Port("lumbra-no-such-port", "", "");
    missing.strDevPath = "/dev/lumbra-no-such-port";
    EXPECT_TRUE(IsSerialPortBusy(missing)) << "a port that cannot be opened counts as busy";
}

TEST(SerialPortEnumerator, ListsThisMachinesPortsByTheirNames)
{
    QList<SerialPortInfo> ports{Port("stale", "stale", "stale")};
    // The list starts with a stale record and is then compared, in order, with the ports Qt
    // reports.
    SerialPortEnumerator(ports, false);
    const QList<QSerialPortInfo> qt = QSerialPortInfo::availablePorts();
    ASSERT_EQ(ports.size(), qt.size()) << "the list is emptied first and holds every port";
    for (qsizetype i = 0; i < ports.size(); ++i) {
        // Friendly names come from the port names and device paths from the system locations, and
        // every description is non-empty.
        EXPECT_EQ(ports[i].strFriendlyName, qt[i].portName());
        EXPECT_EQ(ports[i].strDevPath, qt[i].systemLocation());
        EXPECT_FALSE(ports[i].strPortDesc.isEmpty());
    }
}
