#include "summora_program.h"

#include <QApplication>
#include <QThread>

#include "data_directory.h"
#include "entry_window.h"
#include "fatal_error.h"
#include "list_window.h"
#include "memory_policy.h"
#include "termination_signals.h"
#include "window_parts.h"

SummoraProgram::SummoraProgram() : m_store([this](const FileProblem &p) { fatal(p); })
{
    MemoryPolicy::keepFreedMemory();
    WindowParts::setUpApplication();

    // However the program ends (Exit, the close box, a logout, SIGTERM), an entry window that
    // holds a contact taken out for editing puts it back first.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &SummoraProgram::prepareToEnd);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &SummoraProgram::abandonEdit);
    auto *termination = new TerminationSignals(this);
    connect(termination, &TerminationSignals::terminationRequested, this, [this] {
        if (m_list)
            m_list->close();
        QCoreApplication::quit();
    });
}

SummoraProgram::~SummoraProgram() = default;

void SummoraProgram::fatal(const FileProblem &problem)
{
    if (m_failed)
        return;
    m_failed = true;
    m_exitStatus = FatalError::kExitStatus;
    FatalError::report(problem, m_list && m_list->isVisible() ? m_list.get() : nullptr);
    // Before the event loop runs, start() returns the status itself.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(m_exitStatus);
}

bool SummoraProgram::start()
{
    if (const auto problem = DataDirectory::createIfMissing()) {
        fatal(*problem);
        return false;
    }
    m_list = std::make_unique<Form2>(m_store);
    if (m_failed)
        return false;
    m_list->entryWindow();  // created hidden, ready for Add
    m_list->show();
    m_list->showSplash();
    return true;
}

void SummoraProgram::prepareToEnd()
{
    if (m_list)
        m_list->prepareToEnd();
}

void SummoraProgram::abandonEdit()
{
    if (m_list)
        m_list->entryWindow()->abandonEdit();
}
