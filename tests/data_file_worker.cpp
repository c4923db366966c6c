// SPDX-License-Identifier: GPL-3.0-or-later
// Works on the data folder that XDG_DATA_HOME names, as summora does, for tst_crash_safety to
// kill at any moment or to race against:
//   data_file_worker edits          edits contacts and writes the configuration, for ever
//   data_file_worker primary        replaces the primary file with one of two records, for ever
//   data_file_worker hold-edit NAME takes NAME out for editing, then waits to be killed
//   data_file_worker block-on-fifo PATH
//                                   takes SIGTERM, SIGINT and SIGHUP as summora does, then
//                                   blocks in the kernel opening PATH, a FIFO nobody writes to
//   data_file_worker page-logs TAG  adds page records to the page history, for ever, the Nth
//                                   named "TAG N"
// Each mode above prints "ready" once its work is under way. One operation of summora's, as its
// windows run it, which prints "writes N" (how many writes it made) when done, and which
// KILL_AFTER_WRITES=K kills right after its Kth write:
//   data_file_worker add NAME NUMBER MESSAGE FLAG   Add, then OK
//   data_file_worker edit NAME NUMBER MESSAGE FLAG  Edit of NAME, then OK with these fields
//   data_file_worker cancel-edit NAME               Edit of NAME, then Cancel (nothing typed)
//   data_file_worker delete NAME                    Delete
//   data_file_worker start                          what the start does to the data files
//   data_file_worker page-log TAG COUNT             adds COUNT page records, named "TAG N"
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "contact_store.h"
#include "data_directory.h"
#include "data_files.h"
#include "page_log.h"
#include "record_format.h"
#include "termination_signals.h"

namespace {

void sayReady()
{
    std::puts("ready");
    std::fflush(stdout);
}

[[noreturn]] void edits(int contacts)
{
    ContactStore store;
    QRandomGenerator random(static_cast<quint32>(::getpid()));
    for (unsigned round = 0;; ++round) {
        const int i = static_cast<int>(random.bounded(contacts));
        ContactStore::TakenOut taken = store.takeOut(QStringLiteral("Contact %1").arg(i));
        if (taken.record) {
            ContactRecord record = *taken.record;
            record.message =
                record.message == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
            store.saveEdited(record);  // Contact 0 is the primary contact: its file too
        }
        if (round % 3 == 0) {
            DataFiles::writeConfiguration(round % 2 == 0 ? ConfigRecord{"10", "2", "ATDT"}
                                                         : ConfigRecord{"6", "ttyUSB0", "ATDP"});
        }
        if (round == 0)
            sayReady();
    }
}

[[noreturn]] void primary()
{
    const QString path = DataDirectory::file(DataDirectory::kPrimaryFile);
    for (unsigned round = 0;; ++round) {
        RecordWriter writer(path, RecordWriter::Mode::Replace);
        if (round % 2 == 0)
            writer.writeRecord({"Ann", "5551212", "9115569"});
        else
            writer.writeRecord({"Bartholomew Longname", "0017165551212", "4242424242"});
        writer.commit();
        if (round == 0)
            sayReady();
    }
}

// One page record as both programs write them, the Nth of a tag.
bool addPageRecord(const char *tag, long n)
{
    const PageTarget target{QStringLiteral("%1 %2").arg(QString::fromLocal8Bit(tag)).arg(n),
                            QStringLiteral("5551212"), QStringLiteral("9115569")};
    return PageLog::append(PageLog::record(PageLog::Source::Notify, target, PageLog::Outcome::Busy,
                                           QStringLiteral("Paging failed: the modem answered "
                                                          "BUSY.")))
        .ok();
}

[[noreturn]] void pageLogs(const char *tag)
{
    for (long n = 0;; ++n) {
        addPageRecord(tag, n);
        if (n == 0)
            sayReady();
    }
}

ContactRecord recordFrom(char *argv[])
{
    return {QString::fromLocal8Bit(argv[0]), QString::fromLocal8Bit(argv[1]),
            QString::fromLocal8Bit(argv[2]), std::strcmp(argv[3], "1") == 0};
}

// One operation of summora's; false when it did not do what it was asked.
bool operation(int argc, char *argv[])
{
    ContactStore store;
    const char *name = argv[1];
    if (argc == 6 && std::strcmp(name, "add") == 0)
        return store.save(recordFrom(argv + 2)).outcome == ContactStore::SaveResult::Outcome::Saved;
    if (argc == 6 && std::strcmp(name, "edit") == 0) {
        const ContactRecord record = recordFrom(argv + 2);
        const ContactStore::TakenOut taken = store.takeOut(record.name);
        return taken.record && !taken.problem &&
               store.saveEdited(record).outcome == ContactStore::SaveResult::Outcome::Saved;
    }
    if (argc == 3 && std::strcmp(name, "cancel-edit") == 0) {
        const ContactStore::TakenOut taken = store.takeOut(QString::fromLocal8Bit(argv[2]));
        return taken.record && !taken.problem && !store.putBack(*taken.record).problem;
    }
    if (argc == 3 && std::strcmp(name, "delete") == 0) {
        const ContactStore::Removed removed = store.remove(QString::fromLocal8Bit(argv[2]));
        return removed.removed && !removed.problem;
    }
    if (argc == 4 && std::strcmp(name, "page-log") == 0) {
        for (long n = 0, count = std::atol(argv[3]); n < count; ++n) {
            if (!addPageRecord(argv[2], n))
                return false;
        }
        return true;
    }
    if (argc == 2 && std::strcmp(name, "start") == 0) {
        DataDirectory::removeStrayTemporaries();
        return !store.recoverAfterCrash().problem;
    }
    std::fputs("data_file_worker: no such operation\n", stderr);
    return false;
}

}  // namespace

int writesSoFar();  // kill_points.cpp

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "edits") == 0)
        edits(std::atoi(argv[2]));
    if (argc >= 2 && std::strcmp(argv[1], "primary") == 0)
        primary();
    if (argc >= 3 && std::strcmp(argv[1], "page-logs") == 0)
        pageLogs(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "hold-edit") == 0) {
        ContactStore store;
        if (!store.takeOut(QString::fromLocal8Bit(argv[2])).record)
            return 1;
        sayReady();
        for (;;)
            ::pause();
    }
    if (argc >= 3 && std::strcmp(argv[1], "block-on-fifo") == 0) {
        TerminationSignals termination;
        sayReady();
        // No event loop runs to see a signal: only the end limit can end this wait.
        const int fd = ::open(argv[2], O_RDONLY);
        std::fprintf(stderr, "data_file_worker: the open of the FIFO returned %d\n", fd);
        return 1;
    }
    const QByteArrayList operations{"add", "edit", "cancel-edit", "delete", "start", "page-log"};
    if (argc >= 2 && operations.contains(argv[1])) {
        const bool done = operation(argc, argv);
        std::printf("writes %d\n", writesSoFar());
        return done ? 0 : 1;
    }
    std::fputs(
        "usage: data_file_worker edits N | primary | hold-edit NAME | block-on-fifo PATH | "
        "page-logs TAG\n",
        stderr);
    return 64;
}
