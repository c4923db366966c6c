// The contact store's rules: exact names, taking out and rewriting, the primary contact.
#include <QtTest>

#include "contact_store.h"
#include "data_directory.h"
#include "test_support.h"

Q_DECLARE_METATYPE(ContactRecord)

namespace {

QByteArray line(const QList<QByteArray> &fields)
{
    QByteArray out;
    for (const QByteArray &f : fields)
        out += (out.isEmpty() ? "" : ",") + ('"' + f + '"');
    return out;
}

const QByteArray kAnn = line({"Ann", "111", "9", "0"});
const QByteArray kBob = line({"Bob", "222", "8", "1"});
const QByteArray kCy = line({"Cy", "333", "7", "0"});
const QByteArray kCrLf = "\r\n";

}  // namespace

class TestContactStore : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<DataHome>();
        m_fatal.clear();
        m_store = std::make_unique<ContactStore>(
            [this](const FileProblem &p) { m_fatal.append(p.message()); });
    }

    void takeOutRewritesOnOneLine()
    {
        m_home->write("pagerfile.dzr", kAnn + kCrLf + kBob + kCrLf + kCy + kCrLf);
        const auto ann = m_store->takeOut("Ann");
        QVERIFY(ann);
        QCOMPARE(ann->number, QStringLiteral("111"));
        QCOMPARE(m_home->read("pagerfile.dzr"), kBob + kCy + kCrLf);
        QCOMPARE(m_store->loadNames(), (QStringList{"Bob", "Cy"}));

        m_store->save({"Ann", "111", "9", false});
        QCOMPARE(m_home->read("pagerfile.dzr"), kBob + kCy + kCrLf + kAnn + kCrLf);
        QVERIFY(m_fatal.isEmpty());
    }

    void takeOutDuplicatedNameReturnsTheLater()
    {
        const QByteArray ann2 = line({"Ann", "999", "5", "0"});
        m_home->write("pagerfile.dzr", kAnn + kCrLf + kBob + kCrLf + ann2 + kCrLf);
        const auto ann = m_store->takeOut("Ann");
        QVERIFY(ann);
        QCOMPARE(ann->number, QStringLiteral("999"));
        QCOMPARE(m_store->loadNames(), QStringList{"Bob"});
        m_store->save(*ann);
        QCOMPARE(m_store->loadNames(), (QStringList{"Bob", "Ann"}));
    }

    void takeOutOfTheOnlyRecordEmptiesTheFile()
    {
        m_home->write("pagerfile.dzr", kAnn + kCrLf);
        QVERIFY(m_store->takeOut("Ann"));
        QCOMPARE(m_home->read("pagerfile.dzr"), QByteArray());
        QCOMPARE(m_store->loadNames(), QStringList());
    }

    void namesMatchExactly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("other case") << "ann";
        QTest::newRow("trailing space") << "Ann ";
        QTest::newRow("absent") << QString();
    }

    void namesMatchExactly()
    {
        QFETCH(QString, name);
        m_home->write("pagerfile.dzr", kAnn + kCrLf + kBob + kCrLf);
        m_home->write("primary.dzr", line({"Bob", "222", "8"}) + kCrLf);
        QVERIFY(!m_store->takeOut(name));
        m_store->remove(name);
        // Nothing matched: the same records, now on one line; the primary file as it was.
        QCOMPARE(m_home->read("pagerfile.dzr"), kAnn + kBob + kCrLf);
        m_store->clearPrimaryIfNamed(name);
        QCOMPARE(m_home->read("primary.dzr"), line({"Bob", "222", "8"}) + kCrLf);
    }

    void save_data()
    {
        QTest::addColumn<QByteArray>("primaryBefore");
        QTest::addColumn<ContactRecord>("record");
        QTest::addColumn<bool>("conflict");
        QTest::addColumn<QByteArray>("primaryAfter");

        const QByteArray joe = line({"Joe", "555", "1"}) + kCrLf;
        QTest::newRow("flagged, no primary yet")
            << QByteArray() << ContactRecord{"Bob", "222", "8", true} << false
            << line({"Bob", "222", "8"}) + kCrLf;
        QTest::newRow("flagged, another primary")
            << joe << ContactRecord{"Bob", "222", "8", true} << true << joe;
        QTest::newRow("flagged, primary's number") << joe << ContactRecord{"Bob", "555", "8", true}
                                                   << false << line({"Bob", "555", "8"}) + kCrLf;
        QTest::newRow("flagged, primary's name") << joe << ContactRecord{"Joe", "777", "2", true}
                                                 << false << line({"Joe", "777", "2"}) + kCrLf;
        QTest::newRow("unflagged, primary's name")
            << joe << ContactRecord{"Joe", "777", "2", false} << false << QByteArray();
        QTest::newRow("unflagged, primary's number")
            << joe << ContactRecord{"Bob", "555", "2", false} << false << QByteArray();
        QTest::newRow("unflagged, unrelated")
            << joe << ContactRecord{"Bob", "222", "2", false} << false << joe;
    }

    void save()
    {
        QFETCH(QByteArray, primaryBefore);
        QFETCH(ContactRecord, record);
        QFETCH(bool, conflict);
        QFETCH(QByteArray, primaryAfter);
        m_home->write("pagerfile.dzr", kAnn + kCrLf);
        m_home->write("primary.dzr", primaryBefore);

        const ContactStore::SaveResult result = m_store->save(record);
        QCOMPARE(result.outcome == ContactStore::SaveResult::Outcome::Conflict, conflict);
        QCOMPARE(m_home->read("primary.dzr"), primaryAfter);
        if (conflict) {
            QCOMPARE(result.primaryName, QStringLiteral("Joe"));
            QCOMPARE(m_home->read("pagerfile.dzr"), kAnn + kCrLf);
        } else {
            QCOMPARE(m_home->read("pagerfile.dzr"),
                     kAnn + kCrLf +
                         line({record.name.toUtf8(), record.number.toUtf8(),
                               record.message.toUtf8(), record.notify ? "1" : "0"}) +
                         kCrLf);
        }
    }

    void replacedPrimaryKeepsItsFlag()
    {
        m_store->save({"Bob", "222", "8", true});
        m_store->save({"Robert", "222", "9", true});
        QCOMPARE(m_home->read("primary.dzr"), line({"Robert", "222", "9"}) + kCrLf);
        QCOMPARE(m_home->read("pagerfile.dzr"),
                 kBob + kCrLf + line({"Robert", "222", "9", "1"}) + kCrLf);
    }

    void clearPrimaryIfNamed()
    {
        m_home->write("primary.dzr", line({"Bob", "222", "8"}) + kCrLf);
        m_store->clearPrimaryIfNamed("Cy");
        QCOMPARE(m_home->read("primary.dzr"), line({"Bob", "222", "8"}) + kCrLf);
        m_store->clearPrimaryIfNamed("Bob");
        QCOMPARE(m_home->read("primary.dzr"), QByteArray());
        m_store->clearPrimaryIfNamed("Bob");
        QCOMPARE(m_home->read("primary.dzr"), QByteArray());
        QVERIFY(m_fatal.isEmpty());
    }

    void pageRequestTakesTheLaterRecord()
    {
        m_home->write("pagerfile.dzr", kBob + kCrLf + line({"Bob", "444", "6", "0"}) + kCrLf);
        m_store->writePageRequest("Bob");
        QCOMPARE(m_home->read("page.tmp"), line({"Bob", "444", "6"}) + kCrLf);
        m_store->writePageRequest("Nobody");
        QCOMPARE(m_home->read("page.tmp"), QByteArray("\"\",\"\",\"\"\r\n"));
    }

    void missingFilesAreFatal()
    {
        QFile::remove(m_home->file("primary.dzr"));
        const ContactStore::SaveResult result = m_store->save({"Bob", "222", "8", true});
        QCOMPARE(m_fatal.size(), 1);
        QVERIFY(m_fatal.first().contains(m_home->file("primary.dzr")));
        // The contact is still written: the program is ending, and it must not be lost.
        QCOMPARE(result.outcome, ContactStore::SaveResult::Outcome::Saved);
        QCOMPARE(m_home->read("pagerfile.dzr"), kBob + kCrLf);

        QFile::remove(m_home->file("pagerfile.dzr"));
        QCOMPARE(m_store->loadNames(), QStringList());
        QCOMPARE(m_fatal.size(), 2);
        QVERIFY(m_fatal.last().contains(m_home->file("pagerfile.dzr")));
    }

    void shortLastRecord()
    {
        m_home->write("pagerfile.dzr", kAnn + kCrLf + "\"Bob\",\"222\"\r\n");
        QCOMPARE(m_store->loadNames(true), QStringList{"Ann"});
        QVERIFY(m_fatal.isEmpty());
        QCOMPARE(m_store->loadNames(), QStringList{"Ann"});
        QCOMPARE(m_fatal.size(), 1);
        // A file that was not read whole is never rewritten.
        QVERIFY(!m_store->takeOut("Ann"));
        QCOMPARE(m_home->read("pagerfile.dzr"), kAnn + kCrLf + "\"Bob\",\"222\"\r\n");
    }

private:
    std::unique_ptr<DataHome> m_home;
    std::unique_ptr<ContactStore> m_store;
    QStringList m_fatal;
};

QTEST_GUILESS_MAIN(TestContactStore)
#include "tst_contact_store.moc"
