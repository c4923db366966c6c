// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QStringList>
#include <csignal>
#include <cstdio>

#include "record_format.h"

namespace ErrorOutput {

namespace {

const QByteArray kJournalPriority = QByteArrayLiteral("<3>");
QByteArray g_programName = QByteArrayLiteral("summora");

// Worked out on the first call and kept, so redirecting standard error afterwards changes nothing.
bool stderrIsJournal()
{
    static const bool isJournal = [] {
        const QList<QByteArray> parts = qgetenv("JOURNAL_STREAM").split(':');
        // The value is "device:inode" in decimal, such as "8:1234"; an unset variable splits into
        // one empty part and gives false.
        if (parts.size() != 2)
            return false;
        bool devOk = false, inodeOk = false;
        const qulonglong device = parts[0].toULongLong(&devOk);
        const qulonglong inode = parts[1].toULongLong(&inodeOk);
        struct stat info {};
        // Child processes inherit the variable even when their standard error is redirected, so it
        // counts only if descriptor 2 is that very stream.
        return devOk && inodeOk && ::fstat(STDERR_FILENO, &info) == 0 &&
               static_cast<qulonglong>(info.st_dev) == device &&
               static_cast<qulonglong>(info.st_ino) == inode;
    }();
    return isJournal;
}

QByteArray prefixed(const QByteArray &line)
{
    return (stderrIsJournal() ? kJournalPriority : QByteArray()) + line;
}

// Writes the text and a line end, every line of it with the journal's prefix: the journal files
// each line as an entry of its own.
void writeLines(const QByteArray &text)
{
    QByteArray bytes;
    // In the journal "a\nb" becomes "<3>a\n<3>b\n"; a text ending in a line break gains an empty
    // last line.
    for (const QByteArray &line : text.split('\n'))
        bytes += prefixed(line) + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

void qtMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const QString formatted = qFormatLogMessage(type, context, text);
    // Empty lines are dropped, so a message that formats to nothing writes nothing.
    for (const QString &line : formatted.split(u'\n', Qt::SkipEmptyParts))
        writeLines(line.toUtf8());
}

void onClosedReader(int) {}

}  // namespace

void setProgramName(const QByteArray &name)
{
    g_programName = name;
}

QByteArray line(const QString &text)
{
    // The prefix is already in the result; passing it to writeLines() would add a second one.
    return prefixed(g_programName + ": " + RecordWriter::oneLine(text).toUtf8());
}

void writeMessage(const QString &text)
{
    writeLines(g_programName + ": " + text.toUtf8());
}

void writeLine(const QString &text)
{
    writeMessage(RecordWriter::oneLine(text));
}

void routeQtMessages()
{
    // Otherwise the message handler already in place stays.
    if (stderrIsJournal())
        qInstallMessageHandler(qtMessage);
}

void outliveClosedReader()
{
    struct sigaction current {};
    if (::sigaction(SIGPIPE, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
        return;
    // Caught rather than ignored: an ignored signal would stay ignored in any program started
    // from this one, a caught one is back to its default there.
    struct sigaction action {};
    action.sa_handler = onClosedReader;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &action, nullptr);
}

}  // namespace ErrorOutput
