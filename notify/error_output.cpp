// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QStringList>
#include <cstdio>

namespace ErrorOutput {

namespace {

// Both ways in, writeLine() and the Qt message handler, end in writeRaw(), which puts the journal
// prefix before the text and the newline after it, so they hand it text without line breaks.
const QByteArray kJournalPriority = QByteArrayLiteral("<3>");

bool stderrIsJournal()
{
    // Worked out on the first call and kept: a later change of JOURNAL_STREAM or of standard error
    // goes unnoticed.
    static const bool isJournal = [] {
        const QList<QByteArray> parts = qgetenv("JOURNAL_STREAM").split(':');
        if (parts.size() != 2)
            return false;
        bool devOk = false, inodeOk = false;
        const qulonglong device = parts[0].toULongLong(&devOk);
        const qulonglong inode = parts[1].toULongLong(&inodeOk);
        struct stat info {};
        // The variable is inherited and may outlive a redirection, so both numbers must match the
        // open descriptor.
        return devOk && inodeOk && ::fstat(STDERR_FILENO, &info) == 0 &&
               static_cast<qulonglong>(info.st_dev) == device &&
               static_cast<qulonglong>(info.st_ino) == inode;
    }();
    return isJournal;
}

void writeRaw(const QByteArray &line)
{
    const QByteArray prefixed = (stderrIsJournal() ? kJournalPriority : QByteArray()) + line + '\n';
    std::fwrite(prefixed.constData(), 1, static_cast<size_t>(prefixed.size()), stderr);
    std::fflush(stderr);
}

void qtMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const QString formatted = qFormatLogMessage(type, context, text);
    // The prefix counts for one line only, so each line gets its own: "a\n\nb" is written as two
    // lines.
    for (const QString &line : formatted.split(u'\n', Qt::SkipEmptyParts))
        writeRaw(line.toUtf8());
}

}  // namespace

void writeLine(const QString &text)
{
    QString line = text;
    line.replace(u'\n', u' ');
    writeRaw("summora-notify: " + line.toUtf8());
}

void routeQtMessages()
{
    if (stderrIsJournal())
        qInstallMessageHandler(qtMessage);
}

}  // namespace ErrorOutput
