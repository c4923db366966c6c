// SPDX-License-Identifier: GPL-3.0-or-later
// The pager list's rows: the order a person expects in the locale's collation, however many
// names and in whatever order their rows are first asked for, and the contact on call marked.
#include <QFont>
#include <QtTest>
#include <algorithm>
#include <random>

#include "pager_list_model.h"

namespace {

QStringList rows(const PagerListModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.index(row).data().toString());
    return names;
}

// Names whose order is known, shuffled as names are appended to a file: "Contact 0000" and on,
// every other one in lower case.
QStringList numberedNames(const QString &word, int count, unsigned seed)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append((i % 2 ? word.toLower() : word) +
                     QStringLiteral(" %1").arg(i, 4, 10, QChar(u'0')));
    QStringList shuffled = names;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(seed));
    return shuffled;
}

}  // namespace

class TestPagerListModel : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void sortsAsAPersonExpects_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("names");  // in file order
        QTest::addColumn<QStringList>("listed");
        const QStringList people{"Cy", "ann", "Bob"};
        const QStringList sorted{"ann", "Bob", "Cy"};
        QTest::newRow("case does not count") << "en_US" << people << sorted;
        QTest::newRow("nor in the C locale") << "C" << people << sorted;
        QTest::newRow("German: Ö sorts with O")
            << "de_DE" << QStringList{"Zoe", "Öl", "Ofen"} << QStringList{"Ofen", "Öl", "Zoe"};
        QTest::newRow("Swedish: Ö after Z")
            << "sv_SE" << QStringList{"Zoe", "Öl", "Ofen"} << QStringList{"Ofen", "Zoe", "Öl"};
        // The collation holds them equal; they still come in one order, whatever the file's.
        QTest::newRow("names equal but for case")
            << "en_US" << QStringList{"ann", "ANN", "Ann", "ann"}
            << QStringList{"ANN", "Ann", "ann", "ann"};
        QTest::newRow("the same, in the C locale")
            << "C" << QStringList{"Ann", "ann", "ANN"} << QStringList{"ANN", "Ann", "ann"};
    }

    void sortsAsAPersonExpects()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, names);
        QFETCH(QStringList, listed);
        QLocale::setDefault(QLocale(locale));
        PagerListModel model;
        model.reset(names, {});
        QCOMPARE(rows(model), listed);
    }

    // The first rows are sorted when the names come, the rest when first asked for: whichever
    // row is read first, every row holds its own name, again after the next reset.
    void manyNamesInWhateverOrderTheyAreRead_data()
    {
        QTest::addColumn<int>("firstRead");
        constexpr int first = PagerListModel::kRowsSortedFirst;
        QTest::newRow("the top row") << 0;
        QTest::newRow("the last of the first rows") << first - 1;
        QTest::newRow("the row after them") << first;
        QTest::newRow("the row before the last") << 3 * first - 1;
        QTest::newRow("the last row") << 3 * first;
    }

    void manyNamesInWhateverOrderTheyAreRead()
    {
        QFETCH(int, firstRead);
        const int count = 3 * PagerListModel::kRowsSortedFirst + 1;
        PagerListModel model;
        for (const QString &word : {QStringLiteral("Contact"), QStringLiteral("Pager")}) {
            const QStringList names = numberedNames(word, count, firstRead + word.size());
            QStringList sorted = names;
            std::sort(sorted.begin(), sorted.end(),
                      [](const QString &a, const QString &b) { return a.right(4) < b.right(4); });
            model.reset(names, {});
            QCOMPARE(model.rowCount(), count);
            QCOMPARE(model.name(firstRead), sorted.at(firstRead));
            QCOMPARE(rows(model), sorted);
        }
    }

    void marksTheContactOnCall_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("autoNotify");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("the one on call")
            << QStringList{"Bob", "Ann"} << "Bob" << QStringList{"Bob"};
        QTest::newRow("names match exactly")
            << QStringList{"bob", "Bob ", "Ann"} << "Bob" << QStringList();
        QTest::newRow("nobody on call") << QStringList{"Ann", "Bob"} << QString() << QStringList();
        QTest::newRow("every record of the name")
            << QStringList{"Bob", "Ann", "Bob"} << "Bob" << QStringList{"Bob", "Bob"};
        QStringList many = numberedNames("Contact", 2 * PagerListModel::kRowsSortedFirst, 7);
        QTest::newRow("far down a long list")
            << many << "Contact 0500" << QStringList{"Contact 0500"};
    }

    // In bold, and described as "Auto Notify" to a screen reader; nothing else is.
    void marksTheContactOnCall()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, autoNotify);
        QFETCH(QStringList, marked);
        PagerListModel model;
        model.reset(names, autoNotify);
        QStringList bold;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            const QString description = index.data(Qt::AccessibleDescriptionRole).toString();
            const bool isBold = index.data(Qt::FontRole).value<QFont>().bold();
            QCOMPARE(description, isBold ? QStringLiteral("Auto Notify") : QString());
            if (isBold)
                bold.append(index.data().toString());
        }
        QCOMPARE(bold, marked);
    }
};

QTEST_MAIN(TestPagerListModel)
#include "tst_pager_list_model.moc"
