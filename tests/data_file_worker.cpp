// SPDX-License-Identifier: GPL-3.0-or-later
// Works on the data folder that XDG_DATA_HOME names, as summora does, for tst_crash_safety to
// kill at any moment or to race against:
//   data_file_worker edits          edits contacts and writes the configuration, for ever
//   data_file_worker primary        replaces the primary file with one of two records, for ever
//   data_file_worker hold-edit NAME takes NAME out for editing, then waits to be killed
//   data_file_worker block-on-fifo PATH
//                                   takes SIGTERM, SIGINT and SIGHUP as summora does, then
//                                   blocks in the kernel opening PATH, a FIFO nobody writes to
// Each mode prints "ready" once its work is under way.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>
#include <cstring>

#include "contact_store.h"
#include "data_directory.h"
#include "data_files.h"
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

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "edits") == 0)
        edits(std::atoi(argv[2]));
    if (argc >= 2 && std::strcmp(argv[1], "primary") == 0)
        primary();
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
    std::fputs("usage: data_file_worker edits N | primary | hold-edit NAME | block-on-fifo PATH\n",
               stderr);
    return 64;
}
