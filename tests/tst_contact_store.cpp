// SPDX-License-Identifier: GPL-3.0-or-later
// The contact store's rules: exact names, taking out and rewriting, the primary contact.
#include <QtTest>

#include "contact_store.h"
#include "data_directory.h"
#include "data_files.h"
#include "messages.h"
#include "test_support.h"

// Lets a QVariant hold the record, which addColumn and QFETCH in the save test need. It has to
// stand outside any namespace and before that use.
Q_DECLARE_METATYPE(ContactRecord)

namespace {

// Builds one record as the store writes it, each field in quotes, without a line end so that tests
// can join records. {"Ann", "111"} becomes "Ann","111" with the quotes. Quotes inside a field are
// not escaped.
QByteArray line(const QList<QByteArray> &fields)
{
    QByteArray out;
    // The quotes go in even for an empty field, so the text is empty only before the first one.
    // {"", "501"} therefore still gets its comma.
    for (const QByteArray &f : fields)
        out += (out.isEmpty() ? "" : ",") + ('"' + f + '"');
    return out;
}

// The fields are name, number, message and the Auto Notify flag, "1" when set. Of these three only
// Bob is flagged.
const QByteArray kAnn = line({"Ann", "111", "9", "0"});
const QByteArray kBob = line({"Bob", "222", "8", "1"});
const QByteArray kCy = line({"Cy", "333", "7", "0"});
const QByteArray kCrLf = "\r\n";

}  // namespace

// Runs the contact store on real files in a temporary data home and compares them byte for byte. A
// contact being edited moves from pagerfile.dzr to edit.tmp and then back by a save, a put-back or
// a recovery, while primary.dzr follows the flag of saved records. Two layouts show which step
// wrote the file: a rewrite joins the remaining records on one line, an append adds a line of its
// own. init() gives every test and every data row a new home and store, so no row sees another's
// files.
class TestContactStore : public QObject {
    Q_OBJECT

private slots:
    // One rule for every place that looks a name up (Edit, Delete, Page, summora-notify
    // --contact): exactly, character for character; no name at all is no record's.
    void oneRuleMatchesNames_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("match");
        QTest::newRow("the same") << "Ann Lee"
                                  << "Ann Lee" << true;
        QTest::newRow("other capitals") << "Ann Lee"
                                        << "ann lee" << false;
        QTest::newRow("a space after it") << "Ann Lee"
                                          << "Ann Lee " << false;
        // The counterpart of the last row: QString compares "" and QString() as equal, so the rule
        // has to look at isNull() or the like to tell an empty name from no name.
        QTest::newRow("an empty name, as a hand-edited file may hold") << ""
                                                                       << "" << true;
        QTest::newRow("no name at all: nothing selected") << QString() << "" << false;
    }

    void oneRuleMatchesNames()
    {
        QFETCH(QString, wanted);
        QFETCH(QString, name);
        QFETCH(bool, match);
        QCOMPARE(ContactStore::namesMatch(wanted, name), match);
        // The last record of the name is the one, wherever a name is looked up.
        DataFiles::RecordOfName named(wanted);
        // take() says whether the record has the name, and a later match replaces an earlier one.
        // For "Ann Lee" the numbers offered are 1, 3 and 5, the second under another name, so 5 is
        // kept.
        QCOMPARE(named.take({name, "1", "2", false}), match);
        QVERIFY(!named.take({"Someone else", "3", "4", false}));
        QCOMPARE(named.take({name, "5", "6", false}), match);
        QCOMPARE(named.found.has_value(), match);
        // Guarded because found is empty when nothing matched.
        if (match)
            QCOMPARE(named.found->number, QStringLiteral("5"));
    }

    // Qt Test calls this before each test function and again before each data row. The home comes
    // first, because the store is given no path and must find the new folder in place.
    void init()
    {
        m_home = std::make_unique<DataHome>();
        m_store = std::make_unique<ContactStore>();
    }

    void takeOutRewritesOnOneLine()
    {
        m_home->write("pagerfile.dzr", kAnn + kCrLf + kBob + kCrLf + kCy + kCrLf);
        const auto ann = m_store->takeOut("Ann").record;
        QVERIFY(ann);
        QCOMPARE(ann->number, QStringLiteral("111"));
        // Bob's and Cy's records now follow each other with neither comma nor line break between
        // them. The reader has to manage this layout, as the names check below shows.
        QCOMPARE(m_home->read("pagerfile.dzr"), kBob + kCy + kCrLf);
        QCOMPARE(names(), (QStringList{"Bob", "Cy"}));

        // Saving appends, so Ann comes back as the last contact on a line of her own, and the
        // joined line before her stays untouched.
        m_store->saveEdited({"Ann", "111", "9", false});
        QCOMPARE(m_home->read("pagerfile.dzr"), kBob + kCy + kCrLf + kAnn + kCrLf);
    }

    // Both records named Ann leave the file, but only the later one, with number 999, is handed
    // out. Saving it brings back one Ann, so the edit ends the duplicate.
    void takeOutDuplicatedNameReturnsTheLater()
    {
        const QByteArray ann2 = line({"Ann", "999", "5", "0"});
        m_home->write("pagerfile.dzr", kAnn + kCrLf + kBob + kCrLf + ann2 + kCrLf);
        const auto ann = m_store->takeOut("Ann").record;
        QVERIFY(ann);
        QCOMPARE(ann->number, QStringLiteral("999"));
        QCOMPARE(names(), QStringList{"Bob"});
        m_store->saveEdited(*ann);
        QCOMPARE(names(), (QStringList{"Bob", "Ann"}));
    }

    void takeOutOfTheOnlyRecordEmptiesTheFile()
    {
        m_home->write("pagerfile.dzr", kAnn + kCrLf);
        QVERIFY(m_store->takeOut("Ann").record);
        // The file becomes empty, without a lone line end. An empty file then loads as no contacts
        // and not as a read problem.
        QCOMPARE(m_home->read("pagerfile.dzr"), QByteArray());
        QCOMPARE(names(), QStringList());
    }

    void namesMatchExactly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("other case") << "ann";
        QTest::newRow("trailing space") << "Ann ";
        // A null string, as when nothing is selected in a list.
        QTest::newRow("absent") << QString();
    }

    void namesMatchExactly()
    {
        QFETCH(QString, name);
        m_home->write("pagerfile.dzr", kAnn + kCrLf + kBob + kCrLf);
        m_home->write("primary.dzr", line({"Bob", "222", "8"}) + kCrLf);
        QVERIFY(!m_store->takeOut(name).record);
        // A name that matches nothing is not a problem to report. The file is rewritten all the
        // same.
        QVERIFY(!m_store->remove(name).problem);
        // Nothing matched: the same records, now on one line; the primary file as it was.
        QCOMPARE(m_home->read("pagerfile.dzr"), kAnn + kBob + kCrLf);
        // Bob is the primary contact here, so a loose comparison that matched any of these names
        // to him would empty the file.
        m_store->clearPrimaryIfNamed(name);
        QCOMPARE(m_home->read("primary.dzr"), line({"Bob", "222", "8"}) + kCrLf);
    }

    void save_data()
    {
        QTest::addColumn<QByteArray>("primaryBefore");
        QTest::addColumn<ContactRecord>("record");
        QTest::addColumn<bool>("conflict");
        QTest::addColumn<QByteArray>("primaryAfter");

        // The primary file holds one record of three fields, without the flag, since being in it
        // is the flag.
        const QByteArray joe = line({"Joe", "555", "1"}) + kCrLf;
        QTest::newRow("flagged, no primary yet")
            << QByteArray() << ContactRecord{"Bob", "222", "8", true} << false
            << line({"Bob", "222", "8"}) + kCrLf;
        // Joe differs in both name and number, so he is someone else and must not be replaced
        // without asking.
        QTest::newRow("flagged, another primary")
            << joe << ContactRecord{"Bob", "222", "8", true} << true << joe;
        // Sharing either the number or the name is enough to count as the same contact, and the
        // new record takes the primary's place without a conflict.
        QTest::newRow("flagged, primary's number") << joe << ContactRecord{"Bob", "555", "8", true}
                                                   << false << line({"Bob", "555", "8"}) + kCrLf;
        QTest::newRow("flagged, primary's name") << joe << ContactRecord{"Joe", "777", "2", true}
                                                 << false << line({"Joe", "777", "2"}) + kCrLf;
        // Taking the flag off the primary contact empties the primary file. As above, the name or
        // the number alone decides: Joe's name with another number, or his number under another
        // name.
        QTest::newRow("unflagged, primary's name")
            << joe << ContactRecord{"Joe", "777", "2", false} << false << QByteArray();
        QTest::newRow("unflagged, primary's number")
            << joe << ContactRecord{"Bob", "555", "2", false} << false << QByteArray();
        // Nothing in common with Joe, so saving an unflagged contact leaves him primary.
        QTest::newRow("unflagged, unrelated")
            << joe << ContactRecord{"Bob", "222", "2", false} << false << joe;
    }

    void save()
    {
        QFETCH(QByteArray, primaryBefore);
        QFETCH(ContactRecord, record);
        QFETCH(bool, conflict);
        QFETCH(QByteArray, primaryAfter);
        // Ann is there beforehand so that the test can tell an append from a rewrite, and a
        // refused save from one that wrote.
        m_home->write("pagerfile.dzr", kAnn + kCrLf);
        m_home->write("primary.dzr", primaryBefore);

        const ContactStore::SaveResult result = m_store->save(record);
        QCOMPARE(result.outcome == ContactStore::SaveResult::Outcome::Conflict, conflict);
        QCOMPARE(m_home->read("primary.dzr"), primaryAfter);
        // A conflict must leave both files as they were and name the present primary contact, so
        // that the caller can ask and try again.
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
        // Robert has Bob's number, so he takes over as primary without a conflict. Bob's line in
        // the contact file is not rewritten and keeps its "1": both records carry the flag, but
        // primary.dzr holds only Robert.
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
        // Clearing again finds an empty primary file and must leave it empty.
        m_store->clearPrimaryIfNamed("Bob");
        QCOMPARE(m_home->read("primary.dzr"), QByteArray());
    }

    void pageRequestTakesTheLaterRecord()
    {
        m_home->write("pagerfile.dzr", kBob + kCrLf + line({"Bob", "444", "6", "0"}) + kCrLf);
        m_store->writePageRequest("Bob");
        // The request has three fields, name, number and message. The flag is left out, and the
        // values come from the later of the two Bobs.
        QCOMPARE(m_home->read("page.tmp"), line({"Bob", "444", "6"}) + kCrLf);
        m_store->writePageRequest("Nobody");
        // An unknown name writes a record of three empty fields. The request for Bob is thereby
        // replaced and cannot be sent in its place.
        QCOMPARE(m_home->read("page.tmp"), QByteArray(",,\r\n"));
    }

    void missingFilesAreReadProblems()
    {
        // Without this file the store cannot tell whether another contact is already primary.
        QFile::remove(m_home->file("primary.dzr"));
        const ContactStore::SaveResult result = m_store->save({"Bob", "222", "8", true});
        QVERIFY(result.problem);
        // The problem has to tell reading from writing, and its description has to name the file
        // concerned.
        QCOMPARE(result.problem->access(), FileProblem::Access::Read);
        QVERIFY(describe(result.problem).contains(m_home->file("primary.dzr")));
        // The contact is still written: the program is ending, and it must not be lost.
        QCOMPARE(result.outcome, ContactStore::SaveResult::Outcome::SavedWithoutPrimaryRule);
        QCOMPARE(m_home->read("pagerfile.dzr"), kBob + kCrLf);

        QFile::remove(m_home->file("pagerfile.dzr"));
        const ContactStore::Names loaded = m_store->loadNames();
        // The missing contact file gives an empty list together with a problem. The list alone
        // would look like a file without contacts.
        QCOMPARE(loaded.names, QStringList());
        QVERIFY(loaded.problem);
        QVERIFY(describe(loaded.problem).contains(m_home->file("pagerfile.dzr")));
    }

    void shortLastRecord()
    {
        // The last record has two of its four fields, as a file cut off in the middle would.
        m_home->write("pagerfile.dzr", kAnn + kCrLf + "\"Bob\",\"222\"\r\n");
        // Both calls return the complete records before the short one. The argument decides only
        // whether the short one is reported, and the default is to report it.
        const auto passedOver = m_store->loadNames(ContactStore::ShortLastRecord::IsPassedOver);
        QCOMPARE(passedOver.names, QStringList{"Ann"});
        QVERIFY(!passedOver.problem);
        const auto loaded = m_store->loadNames();
        QCOMPARE(loaded.names, QStringList{"Ann"});
        QVERIFY(loaded.problem);
        // A file that was not read whole is never rewritten.
        const ContactStore::TakenOut taken = m_store->takeOut("Ann");
        QVERIFY(!taken.record);
        QVERIFY(taken.problem);
        QCOMPARE(m_home->read("pagerfile.dzr"), kAnn + kCrLf + "\"Bob\",\"222\"\r\n");
        // Nothing was taken out, so there must be no recovery file for a later start to act on.
        QVERIFY(!QFile::exists(m_home->file("edit.tmp")));
    }

    void aDeleteKeepsRecordsWithEmptyNames()
    {
        // Names left empty and unquoted by hand: a rewrite must not shift a field.
        m_home->write("pagerfile.dzr",
                      ",\"501\",\"2\",\"0\"\r\n,\"502\",\"3\",\"0\"\r\n" + kAnn + kCrLf);
        // A null name matches no record, not even those whose name is empty. The rewrite still
        // happens and puts the empty names in quotes, so each record keeps its four fields.
        QVERIFY(!m_store->remove(QString()).problem);
        QCOMPARE(m_home->read("pagerfile.dzr"),
                 line({"", "501", "2", "0"}) + line({"", "502", "3", "0"}) + kAnn + kCrLf);
        QCOMPARE(names(), (QStringList{"", "", "Ann"}));
        // An empty but not null name does match, and of the two records without a name the later
        // one, 502, is returned.
        QCOMPARE(m_store->takeOut("").record->number, QStringLiteral("502"));
    }

    // The recovery file holds the contact being edited for exactly as long as it is out of the
    // contact file.
    void theRecoveryFileFollowsTheEdit_data()
    {
        // Picks the branch in the test below: "save", "putBack", or any other text for the
        // recovery.
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QByteArray>("contacts");
        // The edited number, 777, shows that the new record was written and not the one kept for
        // recovery. In all three rows Ann ends up after Bob, since each ending appends.
        QTest::newRow("saved") << "save" << kBob + kCrLf + line({"Ann", "777", "9", "0"}) + kCrLf;
        QTest::newRow("put back") << "putBack" << kBob + kCrLf + kAnn + kCrLf;
        QTest::newRow("program died: the next start puts it back")
            << "recover" << kBob + kCrLf + kAnn + kCrLf;
    }

    void theRecoveryFileFollowsTheEdit()
    {
        QFETCH(QString, ending);
        QFETCH(QByteArray, contacts);
        m_home->write("pagerfile.dzr", kAnn + kCrLf + kBob + kCrLf);
        const ContactStore::TakenOut taken = m_store->takeOut("Ann");
        QVERIFY(taken.record && !taken.problem);
        // The contact must be in one of the two files at any moment, or a crash between the steps
        // would lose it. Here it has left the contact file and is in the recovery file, unchanged.
        QCOMPARE(m_home->read("edit.tmp"), kAnn + kCrLf);
        QCOMPARE(m_home->read("pagerfile.dzr"), kBob + kCrLf);

        std::optional<ContactRecord> recovered;
        if (ending == "save") {
            QCOMPARE(m_store->saveEdited({"Ann", "777", "9", false}).outcome,
                     ContactStore::SaveResult::Outcome::Saved);
        } else if (ending == "putBack") {
            QVERIFY(!m_store->putBack(*taken.record).problem);
        } else {
            // Called on the same store, without a save or a put-back before it, in place of a new
            // start of the program.
            recovered = m_store->recoverAfterCrash().record;
            QVERIFY(recovered);
            QCOMPARE(recovered->name, QStringLiteral("Ann"));
        }
        QCOMPARE(m_home->read("pagerfile.dzr"), contacts);
        // Whichever way the edit ended, a recovery file left behind would be taken for an
        // unfinished edit at the next start.
        QVERIFY(!QFile::exists(m_home->file("edit.tmp")));
        // Once: a second start finds nothing more to do.
        QVERIFY(!m_store->recoverAfterCrash().record);
        QCOMPARE(m_home->read("pagerfile.dzr"), contacts);
    }

    void recoveryPutsBackOnlyWhatIsMissing()
    {
        // The program ended after the save's append, before the recovery file was removed.
        m_home->write("pagerfile.dzr", kBob + kCrLf + kAnn + kCrLf);
        m_home->write("edit.tmp", kAnn + kCrLf);
        const ContactStore::Recovered recovered = m_store->recoverAfterCrash();
        // Ann's record is already in the contact file, so nothing is added or reported and only
        // the recovery file goes. Appending it blindly would leave her there twice.
        QVERIFY(!recovered.record && !recovered.problem);
        QCOMPARE(m_home->read("pagerfile.dzr"), kBob + kCrLf + kAnn + kCrLf);
        QVERIFY(!QFile::exists(m_home->file("edit.tmp")));

        // A recovery file that an earlier put-back could not end goes back before the next edit
        // takes its place.
        m_home->write("edit.tmp", kCy + kCrLf);
        QCOMPARE(m_store->takeOut("Bob").record->name, QStringLiteral("Bob"));
        // Cy is appended to Bob and Ann first, then the rewrite without Bob leaves Ann and Cy on
        // one line. Had Bob's record simply overwritten edit.tmp, Cy would be lost.
        QCOMPARE(m_home->read("pagerfile.dzr"), kAnn + kCy + kCrLf);
        QCOMPARE(m_home->read("edit.tmp"), kBob + kCrLf);
    }

    void aRecoveryThatConflictsDropsTheMarkAndSaysSo()
    {
        // Ann was being saved, marked for Auto Notify, while Joe has become the primary contact.
        m_home->write("pagerfile.dzr", kBob + kCrLf);
        m_home->write("primary.dzr", line({"Joe", "555", "1"}) + kCrLf);
        m_home->write("edit.tmp", line({"Ann", "111", "9", "1"}) + kCrLf);
        const ContactStore::Recovered recovered = m_store->recoverAfterCrash();
        QVERIFY(!recovered.problem);
        QVERIFY(recovered.record);
        // The contact goes back without its flag, and the primary's name is returned so that the
        // user can be told why. Nobody can be asked during a recovery, and keeping Joe is the
        // choice that changes nothing.
        QCOMPARE(recovered.record->notify, false);
        QCOMPARE(recovered.primaryName, QStringLiteral("Joe"));
        // kAnn ends in "0" while the recovery file had "1", so this line also proves that the
        // dropped flag reached the file.
        QCOMPARE(m_home->read("pagerfile.dzr"), kBob + kCrLf + kAnn + kCrLf);
        QCOMPARE(m_home->read("primary.dzr"), line({"Joe", "555", "1"}) + kCrLf);
        QVERIFY(!QFile::exists(m_home->file("edit.tmp")));
    }

    void aByteOrderMarkBeginsNoName_data()
    {
        QTest::addColumn<QByteArray>("contacts");
        // EF BB BF is the byte order mark in UTF-8. The rows put it at the start of the second
        // line too, as happens when two files with a mark are joined.
        const QByteArray mark = "\xEF\xBB\xBF";
        QTest::newRow("UTF-8 throughout") << mark + kAnn + kCrLf + mark + kCy + kCrLf;
        // FC followed by a letter is not valid UTF-8, so the file as a whole cannot be read as
        // UTF-8. The marks must be recognised all the same.
        QTest::newRow("a Windows-1252 line too") << mark + kAnn + kCrLf + mark + kCy + kCrLf +
                                                        line({"M\xfcller", "4", "5", "0"}) + kCrLf;
    }

    void aByteOrderMarkBeginsNoName()
    {
        QFETCH(QByteArray, contacts);
        m_home->write("pagerfile.dzr", contacts);
        // Finding Ann proves that the mark was not read as part of her name, which is matched
        // character for character.
        const ContactStore::Removed removed = m_store->remove("Ann");
        QVERIFY2(!removed.problem, qPrintable(describe(removed.problem)));
        // Only the first name is compared, because the second row has a third contact after Cy.
        QCOMPARE(names().mid(0, 1), QStringList{"Cy"});
        // The rewrite starts with Cy's opening quote: the mark before the record is dropped, not
        // carried along.
        QVERIFY(m_home->read("pagerfile.dzr").startsWith(kCy));
    }

private:
    // A load with a problem gives a list that no test expects, so a comparison of names also fails
    // when the names are right but the file was not read properly.
    QStringList names() const
    {
        const ContactStore::Names loaded = m_store->loadNames();
        return loaded.problem ? QStringList{"<problem>"} : loaded.names;
    }

    // Declared before the store, so it is destroyed after it and the folder outlasts the object
    // that works in it.
    std::unique_ptr<DataHome> m_home;
    std::unique_ptr<ContactStore> m_store;
};

// A QCoreApplication is enough, since the store is tested without any window.
QTEST_GUILESS_MAIN(TestContactStore)
#include "tst_contact_store.moc"
