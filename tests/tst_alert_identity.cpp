// SPDX-License-Identifier: GPL-3.0-or-later
// Which of Alertmanager's notifications are the same alert: a retry, or the second Alertmanager
// of a pair, sends the same; an alert that fires anew, or joins the group, is another.
#include <QtTest>

#include "alert_identity.h"

namespace {

// A notification as Alertmanager's webhook notifier posts it, with these alerts in this order:
// each "fingerprint@startsAt" or "fingerprint@startsAt resolved".
QByteArray notification(const QByteArray &groupKey, const QByteArrayList &alerts,
                        const QByteArray &extra = {})
{
    QByteArrayList listed;
    // Each entry is cut at its first @, so a fingerprint must not contain one:
    // "cc@2026-12-30T00:00:00Z resolved" gives fingerprint cc, that start time and the status
    // resolved.
    for (const QByteArray &alert : alerts) {
        const qsizetype at = alert.indexOf('@');
        const QByteArray fingerprint = alert.left(at);
        const QByteArray rest = alert.mid(at + 1);
        const bool resolved = rest.endsWith(" resolved");
        // The suffix " resolved" is nine characters with its space; left in place, it would end up
        // inside startsAt.
        const QByteArray startsAt = resolved ? rest.chopped(9) : rest;
        listed.append("{\"status\":\"" + QByteArray(resolved ? "resolved" : "firing") +
                      "\",\"labels\":{\"pager_code\":\"911\"},\"startsAt\":\"" + startsAt +
                      "\",\"fingerprint\":\"" + fingerprint + "\"}");
    }
    // The group key and the extra fields go in as raw JSON text, so the key must already be
    // escaped, and extra, when not empty, must end with its own comma.
    return "{\"version\":\"4\",\"groupKey\":\"" + groupKey + "\",\"status\":\"firing\"," + extra +
           "\"alerts\":[" + listed.join(',') + "]}";
}

// The raw string keeps the backslashes, which JSON needs before the quotes inside the key.
const QByteArray kGroup = R"({}:{pager_code=\"911\"})";
const QByteArray kStart = "2026-12-31T03:00:00Z";

}  // namespace

class TestAlertIdentity : public QObject {
    Q_OBJECT

private slots:
    void theSameAlert_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<bool>("same");
        // The baseline for the rows below: two firing alerts that started at the same moment. Each
        // row varies one thing against it.
        const QByteArray two = notification(kGroup, {"aa@" + kStart, "bb@" + kStart});
        QTest::newRow("sent again") << two << two << true;
        QTest::newRow("its alerts in another order")
            << two << notification(kGroup, {"bb@" + kStart, "aa@" + kStart}) << true;
        // What else a notification says (its time of sending, the receiver's counts) is no part.
        QTest::newRow("other fields")
            << two
            << notification(kGroup, {"aa@" + kStart, "bb@" + kStart},
                            "\"receiver\":\"ann-lee\",\"truncatedAlerts\":0,")
            << true;
        // The resolved alert stands between the firing ones, so its place in the list must not
        // matter either.
        QTest::newRow("a resolved alert beside them")
            << two
            << notification(kGroup,
                            {"aa@" + kStart, "cc@2026-12-30T00:00:00Z resolved", "bb@" + kStart})
            << true;
        // Here cc is firing, so unlike the resolved one above it counts.
        QTest::newRow("one alert more")
            << two << notification(kGroup, {"aa@" + kStart, "bb@" + kStart, "cc@" + kStart})
            << false;
        // The fingerprint bb stays, but its start moves from 03:00 to 05:00, so fingerprints alone
        // cannot make the identity.
        QTest::newRow("one that fires anew")
            << two << notification(kGroup, {"aa@" + kStart, "bb@2026-12-31T05:00:00Z"}) << false;
        QTest::newRow("another group")
            << two << notification(R"({}:{pager_code=\"912\"})", {"aa@" + kStart, "bb@" + kStart})
            << false;
    }

    void theSameAlert()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(bool, same);
        const std::optional<QString> a = AlertIdentity::ofPayload(first);
        const std::optional<QString> b = AlertIdentity::ofPayload(second);
        // Both must hold a value before they are dereferenced below; QVERIFY leaves the function
        // if one does not.
        QVERIFY(a && b);
        // The length is the same for two alerts as for three.
        QCOMPARE(a->size(), 64);
        QCOMPARE(*a == *b, same);
    }

    void noNotification_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("no JSON") << QByteArray("911");
        QTest::newRow("a list") << QByteArray("[1,2]");
        QTest::newRow("no group key") << QByteArray(R"({"alerts":[]})");
        // Complete but for its key, so only the empty key can be the reason it gets no identity.
        QTest::newRow("an empty group key") << notification("", {"aa@" + kStart});
        QTest::newRow("a group key that is no text") << QByteArray(R"({"groupKey":7})");
    }

    void noNotification()
    {
        QFETCH(QByteArray, payload);
        QVERIFY(!AlertIdentity::ofPayload(payload));
    }
};

// No window is used here, so the test runs without a display.
QTEST_GUILESS_MAIN(TestAlertIdentity)
#include "tst_alert_identity.moc"
