// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer_session.h"

#include "data_files.h"

// Runs one page call at a time from a loaded target and configuration, on the session's own modem
// port. A load method comes first, then dial(); the call's signals are passed on as the session's
// own.
DialerSession::DialerSession(PageCallTimings timings, QObject *parent)
    : QObject(parent), m_call(m_port, timings)
{
    connect(&m_call, &PageCall::beepRequested, this, &DialerSession::beepRequested);
    connect(&m_call, &PageCall::finished, this, &DialerSession::ended);
}

DialerSession::~DialerSession()
{
    // The window that would hear of the end is going: only the line matters now.
    disconnect(&m_call, nullptr, this, nullptr);
    m_call.stop();
}

std::optional<FileProblem> DialerSession::load(const QString &targetFile)
{
    // Read first, so that a failure here leaves the earlier target and configuration as they were.
    // If only the target fails, the new configuration is already in place.
    if (auto problem = DataFiles::readConfiguration(m_config))
        return problem;
    return DataFiles::readPageTarget(targetFile, m_target);
}

std::optional<FileProblem> DialerSession::loadContact(const QString &name)
{
    if (auto problem = DataFiles::readConfiguration(m_config))
        return problem;
    return DataFiles::readContact(name, m_target);
}

std::optional<FileProblem> DialerSession::loadTarget(const PageTarget &target)
{
    if (auto problem = DataFiles::readConfiguration(m_config))
        return problem;
    m_target = target;
    return std::nullopt;
}

bool DialerSession::dial()
{
    if (m_target.number.isEmpty())
        return false;
    m_call.start(m_target, m_config);
    return true;
}

void DialerSession::cancel()
{
    m_call.cancel();
}

void DialerSession::stop()
{
    m_call.stop();
}
