// SPDX-License-Identifier: GPL-3.0-or-later
#include "instance_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include "safe_file.h"

namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kRaised = QByteArrayLiteral("raised\n");
// Between tries while the first program is still starting (it takes its lock before it
// listens) or has just ended.
constexpr unsigned long kRetryMs = 50;

// Only a program of the same user may ask, or answer: an abstract socket name is open to every
// user of the machine.
bool peerIsThisUser(qintptr descriptor)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

}  // namespace

InstanceGuard::InstanceGuard(QObject *parent) : QObject(parent) {}

InstanceGuard::~InstanceGuard()
{
    if (m_folderFd >= 0)
        ::close(m_folderFd);  // lets go of the lock
}

bool InstanceGuard::tryLock()
{
    m_locked = ::flock(m_folderFd, LOCK_EX | LOCK_NB) == 0;
    return m_locked;
}

InstanceGuard::Result InstanceGuard::claim(const QString &folder,
                                           std::chrono::milliseconds answerLimit)
{
    if (m_locked)
        return {};
    if (auto problem = SafeFile::createFolder(folder))
        return {Claim::FolderProblem, problem};
    if (m_folderFd < 0) {
        m_folderFd = ::open(QFile::encodeName(folder).constData(),
                            O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
    }
    struct stat st {};
    if (m_folderFd < 0 || ::fstat(m_folderFd, &st) != 0) {
        // The folder's own check says best what is wrong with it.
        std::optional<FileProblem> problem = SafeFile::checkFolder(folder);
        if (!problem)
            problem = SafeFile::unreadable(folder, errno, FileProblem::Subject::DataFolder);
        return {Claim::FolderProblem, problem};
    }
    // The folder itself, whatever path leads to it.
    m_name = QStringLiteral("summora-%1-%2-%3")
                 .arg(::geteuid())
                 .arg(static_cast<qulonglong>(st.st_dev))
                 .arg(static_cast<qulonglong>(st.st_ino));
    if (tryLock()) {
        listen();
        return {};
    }

    const QDeadlineTimer deadline(answerLimit, Qt::PreciseTimer);
    bool answeredSilence = false;
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(m_name);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            if (!peerIsThisUser(socket.socketDescriptor()))
                break;
            socket.write(kRaise);
            while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState &&
                   socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            }
            if (socket.canReadLine() && socket.readLine() == kRaised)
                return {Claim::RaisedOther, std::nullopt};
            // Connected, but no answer: stopped, or hung. If it was on its way out, its lock
            // is free now.
            answeredSilence = true;
        }
        if (tryLock()) {
            listen();
            return {};
        }
        if (answeredSilence)
            break;
        QThread::msleep(qMin<unsigned long>(kRetryMs, deadline.remainingTime()));
    }
    return {Claim::OtherSilent, std::nullopt};
}

void InstanceGuard::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    // Should another program squat the name, a second start finds this one silent and says so;
    // the lock still keeps it from touching the files.
    if (!m_server->listen(m_name))
        return;
    connect(m_server, &QLocalServer::newConnection, this, &InstanceGuard::answer);
}

void InstanceGuard::answer()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        const auto read = [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == kRaise) {
                emit raiseRequested();
                socket->write(kRaised);
                socket->flush();
            }
            socket->disconnectFromServer();
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        read();
    }
}
