// SPDX-License-Identifier: GPL-3.0-or-later
#include "modem_sim_fixture.h"

#include <chrono>
#include <csignal>

namespace {
// This limits each single wait, not a whole call: start() waits up to this long for the launch and
// again for each piece of output, and end() uses it for the exit.
constexpr std::chrono::seconds kStartLimit{5};
const QString kResultMark = QStringLiteral("<- ");
}  // namespace

ModemSimFixture::~ModemSimFixture()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool ModemSimFixture::start(const QStringList &options)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(SUMMORA_MODEM_SIM), options);
    const auto limitMs = static_cast<int>(std::chrono::milliseconds(kStartLimit).count());
    if (!m_process.waitForStarted(limitMs))
        return false;
    // The first line of output is the device path. Only that line is taken here; log lines that
    // arrive with it stay in the process's buffer for collect().
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(limitMs))
            return false;
    }
    m_devicePath = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    return m_devicePath.startsWith(QStringLiteral("/dev/"));
}

int ModemSimFixture::end(int signalNumber)
{
    ::kill(static_cast<pid_t>(m_process.processId()), signalNumber);
    // On a timeout the simulator is left running, and the destructor kills it.
    if (!m_process.waitForFinished(
            static_cast<int>(std::chrono::milliseconds(kStartLimit).count())))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

void ModemSimFixture::collect()
{
    // Output can stop in the middle of a line. The unfinished part stays in m_pending until a
    // later call brings the rest of it.
    m_pending += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromLatin1(m_pending.left(end));
        m_pending.remove(0, end + 1);
        const qsizetype space = line.indexOf(u' ');
        // The line is split at its first space only, so a command may contain spaces: "12.5 ATDT
        // 555" gives 12.5 and "ATDT 555". "20 <- OK" goes to the results as "OK", without the
        // mark.
        Entry entry{line.left(space).toDouble(), line.mid(space + 1)};
        if (entry.text.startsWith(kResultMark)) {
            entry.text.remove(0, kResultMark.size());
            m_results.append(entry);
        } else {
            m_commands.append(entry);
        }
    }
}

QStringList ModemSimFixture::commands()
{
    QStringList texts;
    for (const Entry &entry : commandLog())
        texts.append(entry.text);
    return texts;
}

QList<ModemSimFixture::Entry> ModemSimFixture::commandLog()
{
    collect();
    return m_commands;
}

QList<ModemSimFixture::Entry> ModemSimFixture::resultLog()
{
    collect();
    return m_results;
}

double ModemSimFixture::commandTime(const QString &command)
{
    for (const Entry &entry : commandLog()) {
        // A command sent more than once gives the time of its first arrival.
        if (entry.text == command)
            return entry.ms;
    }
    return -1;
}
