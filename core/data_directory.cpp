// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_directory.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "data_files.h"
#include "safe_file.h"

QString DataDirectory::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/summdat");
}

const QStringList &DataDirectory::dataFiles()
{
    static const QStringList kNames{kContactFile,  kPrimaryFile, kConfigFile, kPageRequest,
                                    kEditRecovery, kDeleteNote,  kPageLog,    kPageQueue};
    return kNames;
}

QString DataDirectory::file(const QString &name)
{
    const QDir dir(path());
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(name);
}

namespace {

// A folder that holds anything at all is the user's: a missing file there is reported, not made
// anew. One that holds nothing but the lock file is new (summora makes it, and locks it, before
// it sets it up).
bool holdsNothing(const QString &dirPath)
{
    QStringList entries = QDir(dirPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                  QDir::NoDotAndDotDot);
    entries.removeOne(DataDirectory::kLockFile);
    return entries.isEmpty();
}

}  // namespace

std::optional<FileProblem> DataDirectory::createIfMissing()
{
    const QString dirPath = path();
    const QDir dir(dirPath);
    const QFileInfo info(dirPath);
    if (info.exists() && (!info.isDir() || !holdsNothing(dirPath)))
        return std::nullopt;
    if (auto problem = SafeFile::createFolder(dirPath))
        return problem;
    for (const QString &name : {kContactFile, kPrimaryFile}) {
        if (auto problem = SafeFile::replace(dir.filePath(name), {}))
            return problem;
    }
    return DataFiles::writeConfiguration(DataFiles::defaultConfiguration());
}

std::optional<FileProblem> DataDirectory::check()
{
    return SafeFile::checkFolder(path());
}

std::optional<FileProblem> DataDirectory::checkSetUp()
{
    if (auto problem = check())
        return problem;
    if (!holdsNothing(path()))
        return std::nullopt;
    return FileProblem{path(), FileProblem::NotSetUp{}};
}

void DataDirectory::removeStrayTemporaries()
{
    SafeFile::removeStrayTemporaries(path(), dataFiles());
}
