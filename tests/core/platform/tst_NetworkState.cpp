// The station's connection state read from its interfaces: an interface up with its link, other
// than the loopback, with an address of its own puts it on a network.
#include "TestMain.h"

#include "core/platform/SystemInfo.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>

using namespace qdl;

class NetworkState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void interfaces_data() {
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<QString>("address"); // empty: the interface holds none
        QTest::addColumn<bool>("network");
        const unsigned live = IFF_UP | IFF_RUNNING;
        QTest::newRow("IPv4") << live << "192.168.1.20" << true;
        QTest::newRow("IPv6") << live << "2001:db8::20" << true;
        QTest::newRow("IPv6 link-local only") << live << "fe80::1" << false;
        QTest::newRow("loopback") << (live | IFF_LOOPBACK) << "127.0.0.1" << false;
        QTest::newRow("down") << 0u << "192.168.1.20" << false;
        QTest::newRow("up without its link") << unsigned(IFF_UP) << "192.168.1.20" << false;
        QTest::newRow("no address") << live << "" << false;
    }
    void interfaces() {
        QFETCH(unsigned, flags);
        QFETCH(QString, address);
        QFETCH(bool, network);
        sockaddr_in v4{};
        sockaddr_in6 v6{};
        const sockaddr *a = nullptr;
        const QByteArray text = address.toLatin1();
        if (inet_pton(AF_INET, text.constData(), &v4.sin_addr) == 1) {
            v4.sin_family = AF_INET;
            a = reinterpret_cast<const sockaddr *>(&v4);
        } else if (inet_pton(AF_INET6, text.constData(), &v6.sin6_addr) == 1) {
            v6.sin6_family = AF_INET6;
            a = reinterpret_cast<const sockaddr *>(&v6);
        }
        QCOMPARE(bringsNetwork(flags, a), network);
    }
};

QDL_TEST(NetworkState)
#include "tst_NetworkState.moc"
