// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

#include "error_output.h"
#include "test_support.h"

// Standard error as the journal: the journal files every line as an entry of its own, so every
// line of a message of several lines carries the error priority.
class TestErrorOutput : public QObject {
    Q_OBJECT

private slots:
    void everyLineForTheJournalCarriesThePriority()
    {
        QTemporaryDir scratch;
        const QString path = scratch.filePath("stderr");
        writeFile(path, {});
        std::fflush(stderr);
        const int saved = ::dup(STDERR_FILENO);
        QVERIFY(std::freopen(QFile::encodeName(path).constData(), "w", stderr) != nullptr);
        struct stat info {};
        QCOMPARE(::fstat(STDERR_FILENO, &info), 0);
        // Read once, at the first line written.
        qputenv("JOURNAL_STREAM", QByteArray::number(static_cast<qulonglong>(info.st_dev)) + ':' +
                                      QByteArray::number(static_cast<qulonglong>(info.st_ino)));

        ErrorOutput::setProgramName("summora");
        ErrorOutput::writeMessage(QStringLiteral("It does not answer.\nkill -TERM 42"));
        ErrorOutput::writeLine(QStringLiteral("one\nline"));

        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("<3>summora: It does not answer.\n"
                                               "<3>kill -TERM 42\n"
                                               "<3>summora: one line\n"));
    }
};

QTEST_GUILESS_MAIN(TestErrorOutput)
#include "tst_error_output.moc"
