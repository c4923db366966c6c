// SPDX-License-Identifier: GPL-3.0-or-later
// The dialling rules as pure cases: what the windows accept as typed, what the page call
// accepts from a hand-edited file, what each refusal says, and how a value is dialled.
#include <QTemporaryDir>
#include <QtTest>

#include "dialling_rules.h"
#include "messages.h"

using DiallingRules::Field;

// Makes the enum known to Qt's meta-type system, which the Field columns of the test tables and
// the QFETCH of them rely on. The macro specialises a Qt template, so it stands outside every
// namespace.
Q_DECLARE_METATYPE(DiallingRules::Field)

namespace {

// A target the rules accept in full. A row replaces one field of it, so a refusal can only come
// from the value under test.
PageTarget alice()
{
    return {"Alice", "5551212", "9115569"};
}

// The counterpart of alice() for the configuration: usable as it stands, so that one replaced
// field decides the result.
ConfigRecord usableConfig()
{
    return {"2", "1", "ATDT"};
}

}  // namespace

// Qt Test runs each slot once for every row of the table its _data twin builds; a slot without a
// twin runs once. The read cases go through firstUnusable() and Messages::unusableValue(), the
// typed ones through firstRefused() and Messages::refusal(). No state is kept between rows, so
// rows can be added or moved freely.
class TestDiallingRules : public QObject {
    Q_OBJECT

private slots:
    // What a file may hold and the call still uses, and what it refuses, naming the value.
    void readValues_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QString>("named");  // how the refusal names the field

        const Field number = Field::PagerNumber, message = Field::NumericMessage,
                    delay = Field::PagerDelay, port = Field::ModemPort, init = Field::InitString;
        // Surrounding spaces do not count against a number, while a space between digits does, as
        // the "9 9" row shows for a message.
        QTest::newRow("number with spaces around") << number << " 5551212 " << true << "";
        QTest::newRow("number with a sign") << number << "-42" << true << "";
        // The longest number taken: 32 digits pass here, and the row of 33 digits further down is
        // refused.
        QTest::newRow("number of 32 digits") << number << QString(32, '7') << true << "";
        QTest::newRow("number with tabs around") << number << "\t5551212\t" << true << "";
        // U+00A0 counts as white space to QChar::isSpace() and QString::trimmed(), so this row
        // fails if the rule trims with Qt's wide notion of a space.
        QTest::newRow("number with a no-break space")
            << number << QString("5551212") + QChar(0xa0) << false << "pager number";
        // U+FF15 is a digit five to QChar::isDigit(), yet not an ASCII one. A check built on
        // isDigit() would let it through.
        QTest::newRow("number with full-width digits")
            << number << QString(QChar(0xff15)) << false << "pager number";
        QTest::newRow("number with a space after its sign")
            << number << "- 42" << false << "pager number";
        QTest::newRow("number with two signs") << number << "+-42" << false << "pager number";
        QTest::newRow("number a sign alone") << number << "+" << false << "pager number";
        // Digits may be missing on one side of the point but not on both: ".5" and "5." are
        // usable, "." alone is not.
        QTest::newRow("delay a fraction alone") << delay << ".5" << true << "";
        QTest::newRow("delay with a plus sign") << delay << "+5" << true << "";
        QTest::newRow("delay with a point at its end") << delay << "5." << true << "";
        QTest::newRow("delay with two points") << delay << "5.1.2" << false << "pager delay";
        // The range is judged by value, not by length: five characters, but the delay is 7.
        QTest::newRow("delay with leading zeros") << delay << "00007" << true << "";
        QTest::newRow("number with dash") << number << "55-12" << false << "pager number";
        QTest::newRow("number empty") << number << "" << false << "pager number";
        QTest::newRow("number with point") << number << "555.1212" << false << "pager number";
        QTest::newRow("number with letter") << number << "5551212x" << false << "pager number";
        QTest::newRow("number of 33 digits")
            << number << "012345678901234567890123456789012" << false << "pager number";
        QTest::newRow("message with letter") << message << "12a" << false << "pager message";
        QTest::newRow("message empty") << message << "" << false << "pager message";
        QTest::newRow("message with space inside") << message << "9 9" << false << "pager message";
        // 0 and 255 are the two ends of the range, and both belong to it; -1 and 256 just outside
        // are refused.
        QTest::newRow("delay 0") << delay << "0" << true << "";
        QTest::newRow("delay 255") << delay << "255" << true << "";
        QTest::newRow("delay with a fraction") << delay << " 10.7 " << true << "";
        QTest::newRow("delay word") << delay << "abc" << false << "pager delay";
        QTest::newRow("delay negative") << delay << "-1" << false << "pager delay";
        QTest::newRow("delay too long") << delay << "256" << false << "pager delay";
        // Twenty nines do not fit in 64 bits, so a conversion that overflows must end in a refusal
        // and not in a wrapped value that happens to lie in range.
        QTest::newRow("delay far too long")
            << delay << "99999999999999999999" << false << "pager delay";
        QTest::newRow("delay empty") << delay << "" << false << "pager delay";
        // Read as a floating-point literal this would be 100 and within range. Only plain decimal
        // notation counts.
        QTest::newRow("delay exponent") << delay << "1e2" << false << "pager delay";
        QTest::newRow("delay point only") << delay << "." << false << "pager delay";
        // "%2" looks like a QString::arg() placeholder. If the refusal were built by chained arg()
        // calls, a later argument could replace part of the value shown.
        QTest::newRow("delay with percent sign") << delay << "%2" << false << "pager delay";
        // Exactly 16 characters, the most allowed, and it includes a space and a tilde, the first
        // and last printable ASCII characters.
        QTest::newRow("init of 16 characters") << init << "AT&F0E0V1X3 DT ~" << true << "";
        QTest::newRow("init empty") << init << "" << false << "initialization string";
        QTest::newRow("init of 17 characters")
            << init << "ATE0V1X4&C1&D2SDT" << false << "initialization string";
        QTest::newRow("init with double quote")
            << init << "AT\"DT" << false << "initialization string";
        // The literal is split after \x1b because a hex escape takes in every hex digit that
        // follows, and the D of "DT" is one.
        QTest::newRow("init with escape character") << init
                                                    << "AT\x1b"
                                                       "DT"
                                                    << false << "initialization string";
        // Only five characters long, so it is the accented letter and not the length that gets it
        // refused.
        QTest::newRow("init with letter beyond ASCII")
            << init << "ATDT\u00e9" << false << "initialization string";
        QTest::newRow("port number") << port << "2" << true << "";
        QTest::newRow("port regular file") << port << "<file>" << false << "modem port";
        QTest::newRow("port directory") << port << "<folder>" << false << "modem port";
        // A bare device name here and a full path in the next row: both ways of writing a port are
        // checked for consoles.
        QTest::newRow("port virtual console") << port << "tty0" << false << "modem port";
        QTest::newRow("port the console") << port << "/dev/console" << false << "modem port";
        QTest::newRow("port zero") << port << "0" << false << "modem port";
        QTest::newRow("port empty") << port << "" << false << "modem port";
    }

    void readValues()
    {
        QFETCH(Field, field);
        QFETCH(QString, value);
        QFETCH(bool, usable);
        QFETCH(QString, named);
        QTemporaryDir scratch;
        const QString file = scratch.filePath("modem");
        // Opening for writing creates the file, and the temporary QFile closes it again at the end
        // of the statement. What remains is an empty regular file, which exists and can be opened
        // but is no modem.
        QFile(file).open(QIODevice::WriteOnly);
        // The value itself is changed, so the later check looks for the real path in the refusal.
        // Rows without a placeholder pass through untouched.
        value.replace("<file>", file).replace("<folder>", scratch.path());
        PageTarget target = alice();
        ConfigRecord config = usableConfig();
        switch (field) {
            case Field::PagerNumber:
                target.number = value;
                break;
            case Field::NumericMessage:
                target.message = value;
                break;
            case Field::PagerDelay:
                config.pagerDelay = value;
                break;
            case Field::InitString:
                config.initString = value;
                break;
            case Field::ModemPort:
                config.modemPort = value;
                break;
            case Field::PagerName:
                target.name = value;
                break;
        }

        const std::optional<DiallingRules::Unusable> unusable =
            DiallingRules::firstUnusable(target, config);
        // Usable rows end here: they have no refusal to examine, and the checks below read
        // *unusable.
        if (usable) {
            QVERIFY2(!unusable, qPrintable(unusable ? Messages::unusableValue(*unusable) : ""));
            return;
        }
        QVERIFY(unusable);
        QCOMPARE(unusable->field, field);
        const QString refusal = Messages::unusableValue(*unusable);
        // Case is ignored because the table writes the names in lower case, whereas the message
        // may capitalise them.
        QVERIFY2(refusal.contains(named, Qt::CaseInsensitive), qPrintable(refusal));
        // The value as read, its control characters shown rather than sent to a terminal; a %2
        // in it stays as it is.
        const QString shown = QString(value).replace("\x1b", "\\x1b");
        // Searching with the quotes included shows that the value appears whole, with its spaces.
        // For an empty value the text looked for is a bare pair of quotes.
        QVERIFY2(refusal.contains('"' + shown + '"'), qPrintable(refusal));
    }

    // A value too long to read in a message (a 300 kB initialization string in a hand-edited
    // file) is shown cut, with its length: the text may be one line of standard error.
    void aLongValueIsShownCut()
    {
        const QString value(300000, u'A');
        // The first 40 characters, an ellipsis and then the full length, 300000, all inside the
        // quotes.
        const QString expected =
            '"' + QString(40, u'A') + QStringLiteral("\u2026 (300000 characters)\"");
        const QString read = Messages::unusableValue({Field::InitString, value});
        QVERIFY2(read.contains(expected), qPrintable(read));
        QVERIFY(read.size() < 300);
        // The refusal for a typed value is built by another function, so the cut is checked there
        // too.
        const QString typed =
            Messages::refusal({Field::ModemPort, value, DiallingRules::Refused::Why::Unusable});
        QVERIFY2(typed.contains(expected), qPrintable(typed));
        // A value of a sensible length is shown whole.
        QCOMPARE(Messages::shownValue(QString(60, u'7')), QString(60, u'7'));
    }

    // What the windows take as typed: stricter than what a file may hold.
    void typedValues_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("named");

        QTest::newRow("digits") << Field::PagerNumber << "0171234" << true << "";
        QTest::newRow("digits with spaces around") << Field::NumericMessage << " 42 " << true << "";
        QTest::newRow("32 digits") << Field::PagerNumber << QString(32, '9') << true << "";
        QTest::newRow("33 digits")
            << Field::PagerNumber << QString(33, '9') << false << "Pager Number";
        // A file may hold "-42" and the call uses it, but a window does not take it.
        QTest::newRow("a sign") << Field::PagerNumber << "-42" << false << "Pager Number";
        QTest::newRow("a space alone")
            << Field::NumericMessage << " " << false << "Numeric Message";
        QTest::newRow("delay 1") << Field::PagerDelay << "1" << true << "";
        // Another case where the windows are stricter: from a file, 10.7 is a usable delay.
        QTest::newRow("delay with a fraction")
            << Field::PagerDelay << "1.5" << false << "Pager Delay";
        QTest::newRow("delay 256") << Field::PagerDelay << "256" << false << "Pager Delay";
        QTest::newRow("port device") << Field::ModemPort << "/dev/ptmx" << false << "Modem Port";
        QTest::newRow("init of 17")
            << Field::InitString << QString(17, 'A') << false << "Initialization";
    }

    void typedValues()
    {
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QString, named);
        const std::optional<DiallingRules::Refused> refused =
            DiallingRules::firstRefused({{field, text}});
        QCOMPARE(!refused, accepted);
        if (refused) {
            // The name must come right after "The " and in the table's capitals, a tighter check
            // than the one in readValues().
            QVERIFY2(Messages::refusal(*refused).startsWith("The " + named),
                     qPrintable(Messages::refusal(*refused)));
        }
    }

    // A window refuses field by field, top to bottom: the first field that is wrong, for a
    // double quote or for a value a page could not use, is the one named.
    void theFirstFieldThatIsWrongIsNamed_data()
    {
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QStringList>("texts");
        // The field expected in the refusal, as an int; -1 means that nothing is refused.
        QTest::addColumn<int>("named");
        QTest::addColumn<bool>("quote");
        const auto f = [](Field field) { return int(field); };
        // "Cy" passes, then "55-12" is refused before 1"2 is looked at. A rule that searched all
        // fields for quotes first would name the message instead.
        QTest::newRow("a bad number before a quote in the message")
            << QList<int>{f(Field::PagerName), f(Field::PagerNumber), f(Field::NumericMessage)}
            << QStringList{"Cy", "55-12", "1\"2"} << f(Field::PagerNumber) << false;
        QTest::newRow("a quote in the name before a bad number")
            << QList<int>{f(Field::PagerName), f(Field::PagerNumber), f(Field::NumericMessage)}
            << QStringList{"C\"y", "55-12", "12"} << f(Field::PagerName) << true;
        QTest::newRow("a bad delay before a quote in the initialization")
            << QList<int>{f(Field::PagerDelay), f(Field::ModemPort), f(Field::InitString)}
            << QStringList{"-1", "2", "AT\"DT"} << f(Field::PagerDelay) << false;
        QTest::newRow("nothing wrong")
            << QList<int>{f(Field::PagerDelay), f(Field::ModemPort), f(Field::InitString)}
            << QStringList{"10", "2", "ATDT"} << -1 << false;
    }

    void theFirstFieldThatIsWrongIsNamed()
    {
        QFETCH(QList<int>, fields);
        QFETCH(QStringList, texts);
        QFETCH(int, named);
        QFETCH(bool, quote);
        const auto typed = [&](int i) {
            return DiallingRules::Typed{Field(fields.at(i)), texts.at(i)};
        };
        const auto refused = DiallingRules::firstRefused({typed(0), typed(1), typed(2)});
        // An empty result is mapped to -1, so one comparison covers both the refused rows and the
        // accepted one.
        QCOMPARE(refused ? int(refused->field) : -1, named);
        if (refused)
            QCOMPARE(refused->why == DiallingRules::Refused::Why::Quote, quote);
    }

    void dialledAs_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("dialled");
        // The first character of the result is the place of the sign: a space unless the number is
        // negative.
        QTest::newRow("plain") << "5551212"
                               << " 5551212";
        // The digits are handled as text. Going through a number type would drop the two zeros and
        // dial something else.
        QTest::newRow("leading zeros kept") << "0017165551212"
                                            << " 0017165551212";
        QTest::newRow("spaces around dropped") << "  42 "
                                               << " 42";
        QTest::newRow("minus sign") << "-42"
                                    << "-42";
        // A plus sign gives way to the space, so "+42" and "42" are dialled alike.
        QTest::newRow("plus sign") << "+42"
                                   << " 42";
    }

    void dialledAs()
    {
        QFETCH(QString, value);
        QFETCH(QString, dialled);
        QCOMPARE(DiallingRules::numericText(value), dialled);
    }
};

// These cases need no widgets, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestDiallingRules)
#include "tst_dialling_rules.moc"
