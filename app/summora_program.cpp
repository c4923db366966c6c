// SPDX-License-Identifier: GPL-3.0-or-later
#include "summora_program.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <functional>

#include "data_directory.h"
#include "error_output.h"
#include "fatal_error.h"
#include "list_window.h"
#include "memory_policy.h"
#include "messages.h"
#include "notice.h"
#include "safe_file.h"
#include "termination_signals.h"
#include "window_parts.h"

namespace {

// Runs then once the window has been drawn for the first time, after its picture has gone to the
// screen.
void afterFirstPicture(QWidget *window, std::function<void()> then)
{
    class Watch : public QObject {
    public:
        Watch(QWidget *window, std::function<void()> then)
            : QObject(window), m_window(window), m_then(std::move(then))
        {
            window->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                m_window->removeEventFilter(this);
                // Queued: the picture is handed to the window system after the paint event.
                QMetaObject::invokeMethod(m_window, std::move(m_then), Qt::QueuedConnection);
                deleteLater();
            }
            return false;
        }

    private:
        QWidget *m_window;
        std::function<void()> m_then;
    };
    new Watch(window, std::move(then));
}

// Who took the name a second start asks on, as the messages name it.
Messages::NameTaker nameTaker(const InstanceGuard::Peer &peer)
{
    return {.pid = peer.pid, .uid = peer.uid, .program = peer.program};
}

}  // namespace

SummoraProgram::SummoraProgram(const ActivationToken &launch) : m_launch(launch)
{
    ErrorOutput::setProgramName("summora");
    MemoryPolicy::keepFreedMemory();
    WindowParts::setUpApplication();
    // The list window's close box is the way out; closing the last other window is not.
    QApplication::setQuitOnLastWindowClosed(false);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &SummoraProgram::end);
    auto *termination = new TerminationSignals(this);
    connect(termination, &TerminationSignals::terminationRequested, this, &SummoraProgram::end);
}

SummoraProgram::~SummoraProgram() = default;

void SummoraProgram::fatal(const FileProblem &problem)
{
    if (m_fatalBox || m_ending)
        return;
    m_exitStatus = FatalError::kExitStatus;
    // The box does not wait in a loop of its own, so that a signal ends the program while it
    // shows just as at any other time.
    m_fatalBox =
        FatalError::report(problem, m_list && m_list->isVisible() ? m_list.get() : nullptr);
    connect(m_fatalBox.get(), &QMessageBox::finished, this, &SummoraProgram::end);
}

void SummoraProgram::handleFailure(const Messages::FileFailure &failure)
{
    if (Messages::isFatal(failure)) {
        fatal(failure.problem);
        return;
    }
    // What could not be written is still in its window, for another try.
    QWidget *window = QApplication::activeWindow();
    Notice::inform(window ? window : m_list.get(), Messages::fileFailure(failure));
}

void SummoraProgram::reportPageLogProblem(const PageLog::Appended &appended)
{
    // One line, and nothing else: the page went as it went, and the user was told so.
    ErrorOutput::writeLine(Messages::pageLogProblem(appended, Messages::Program::Summora));
}

void SummoraProgram::raiseWindow(const ActivationToken &token)
{
    QWidget *window = m_list.get();
    if (m_fatalBox)
        window = m_fatalBox.get();
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    token.activate(window);
    emit raised(token);
}

void SummoraProgram::reportOther(const InstanceGuard::Result &claim)
{
    m_exitStatus = kOtherHoldsFolderStatus;
    const QString folder = DataDirectory::path();
    QString text;
    switch (claim.claim) {
        case InstanceGuard::Claim::OtherSilent:
            text = Messages::otherDoesNotAnswer(folder, claim.pid);
            break;
        case InstanceGuard::Claim::OtherMachine:
            text = Messages::otherMachine(folder, claim.host, claim.pid);
            break;
        case InstanceGuard::Claim::NameTaken:
            text = Messages::otherUnreachable(folder, claim.pid, nameTaker(*claim.nameTakenBy));
            break;
        default:
            text = Messages::otherProgramHoldsFolder(folder, claim.program, claim.pid);
            break;
    }
    ErrorOutput::writeMessage(text);
    m_otherBox.reset(WindowParts::messageBox(QMessageBox::Warning, QStringLiteral("Summora"), text,
                                             QMessageBox::Ok, nullptr, "AlreadyRunningBox"));
    m_otherBox->setAttribute(Qt::WA_DeleteOnClose, false);  // this program owns it
    connect(m_otherBox.get(), &QMessageBox::finished, this, &SummoraProgram::end);
    m_otherBox->show();
}

bool SummoraProgram::start()
{
    // Whichever window comes first (the list, or a box that says why there is none) takes the
    // focus with the launcher's token.
    m_launch.prepareFirstWindow();
    // Before anything in the folder is read or written: another summora may be using it.
    const InstanceGuard::Result claim = m_guard.claim(DataDirectory::path(), m_launch);
    switch (claim.claim) {
        case InstanceGuard::Claim::Ours:
            break;
        case InstanceGuard::Claim::RaisedOther:
            // Its window is in front now; this program has nothing to do.
            QMetaObject::invokeMethod(this, &SummoraProgram::end, Qt::QueuedConnection);
            return false;
        case InstanceGuard::Claim::OtherSilent:
        case InstanceGuard::Claim::NameTaken:
        case InstanceGuard::Claim::OtherMachine:
        case InstanceGuard::Claim::OtherProgram:
            reportOther(claim);
            return false;
        case InstanceGuard::Claim::FolderProblem:
            fatal(*claim.problem);
            return false;
    }
    connect(&m_guard, &InstanceGuard::raiseRequested, this, &SummoraProgram::raiseWindow);
    for (const auto &step : {DataDirectory::check, DataDirectory::createIfMissing}) {
        if (const auto problem = step()) {
            fatal(*problem);
            return false;
        }
    }
    // A read-only folder is only read: what a crash left is cleaned up and put back at the
    // first start that can write.
    ContactStore::Recovered recovered;
    if (!claim.readOnly) {
        DataDirectory::removeStrayTemporaries();
        recovered = m_store.recoverAfterCrash();
        if (recovered.problem && endsProgram(*recovered.problem)) {
            fatal(*recovered.problem);
            return false;
        }
    }

    m_list = std::make_unique<Form2>(m_store);
    if (claim.readOnly)
        m_list->setReadOnly();
    connect(m_list.get(), &Form2::fileFailure, this, &SummoraProgram::handleFailure);
    connect(m_list.get(), &Form2::endRequested, this, &SummoraProgram::end);
    connect(m_list.get(), &Form2::pageLogProblem, this, &SummoraProgram::reportPageLogProblem);
    if (const auto problem = m_list->initialize()) {
        fatal(*problem);
        return false;
    }
    m_list->show();
    // What the list's first picture does not need waits until it has been drawn, so that the
    // names show as soon as they can (a tenth sooner): the program icon, the entry window (made
    // hidden, ready for Add) and the splash.
    afterFirstPicture(m_list.get(), [list = m_list.get()] {
        WindowParts::setProgramIcon();
        list->entryWindow();
        list->showSplash();
    });
    if (claim.readOnly) {
        const QString folder = DataDirectory::path();
        const std::optional<SafeFile::Mount> mount = SafeFile::mountOf(folder);
        const bool unfinished =
            QFileInfo::exists(DataDirectory::file(DataDirectory::kEditRecovery)) ||
            QFileInfo::exists(DataDirectory::file(DataDirectory::kDeleteNote));
        Notice::inform(m_list.get(),
                       Messages::readOnlyFolder(folder, mount ? mount->point : folder, unfinished));
    }
    if (claim.nameTakenBy) {
        // Said where the user sees it: no second start can.
        const QString text = Messages::nameTaken(nameTaker(*claim.nameTakenBy));
        ErrorOutput::writeMessage(text);
        Notice::inform(m_list.get(), text);
    }
    if (recovered.record) {
        Notice::inform(m_list.get(),
                       Messages::recoveredAtStart(recovered.record->name, recovered.primaryName));
    } else if (recovered.problem) {
        // Still in the recovery file: the next start tries again.
        Notice::inform(m_list.get(),
                       Messages::fileFailure({Messages::Operation::Start, {}, *recovered.problem}));
    }
    return true;
}

int SummoraProgram::exec()
{
    // exit() leaves every event loop, a message box's included, where quit() would first ask
    // each window to close and give up at one that refuses.
    connect(this, &SummoraProgram::ended, qApp, &QCoreApplication::exit);
    start();
    const int status = QCoreApplication::exec();
    // Windows closed during the last event handled are deleted now, not left behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}

void SummoraProgram::end()
{
    if (m_ending)
        return;
    m_ending = true;
    if (m_list) {
        // Nobody is there to read a box now: what could not be put back is said on standard
        // error, and the recovery file keeps it for the next start.
        if (const auto failure = m_list->prepareToEnd())
            ErrorOutput::writeMessage(Messages::fileFailure(*failure));
    }
    emit ended(m_exitStatus);
}
