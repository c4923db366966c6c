// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_directory.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstring>

#include "data_files.h"
#include "safe_file.h"

// Locates the data directory and its files, fills it at first start and checks it before use. The
// path is worked out anew at each call. createIfMissing() and checkSetUp() share holdsNothing(),
// so an existing folder that the first would fill is one the second refuses.
QString DataDirectory::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/summdat");
}

const QStringList &DataDirectory::dataFiles()
{
    static const QStringList kNames{kContactFile,  kPrimaryFile, kConfigFile, kPageRequest,
                                    kEditRecovery, kDeleteNote,  kPageLog,    kPageQueue,
                                    kServicesFile, kWaysFile};
    return kNames;
}

namespace {

// Calls visit(name) with each entry of the folder but . and .., until it returns false. Read
// straight from the folder: QDir's listing would look up and sort every entry first.
template <typename Visit>
void forEachEntry(const QString &dirPath, Visit visit)
{
    DIR *dir = ::opendir(QFile::encodeName(dirPath).constData());
    if (dir == nullptr)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (!visit(name))
            break;
    }
    ::closedir(dir);
}

// A folder that holds anything at all is the user's: a missing file there is reported, not made
// anew. One that holds nothing but the lock file is new (summora makes it, and locks it, before
// it sets it up).
bool holdsNothing(const QString &dirPath)
{
    const QByteArray lockFile = DataDirectory::kLockFile.toLatin1();
    bool nothing = true;
    forEachEntry(dirPath, [&](const char *name) {
        nothing = lockFile == name;
        return nothing;
    });
    return nothing;
}

}  // namespace

QString DataDirectory::file(const QString &name)
{
    const QString dirPath = path();
    const QString exact = dirPath + u'/' + name;
    const QByteArray wanted = QFile::encodeName(name);
    struct stat st {};
    if (::lstat(QFile::encodeName(exact).constData(), &st) == 0)
        return exact;
    // The data files' names are ASCII, and so is their case. Of two that differ only in case,
    // the first in byte order, so that the choice does not depend on the folder's order.
    QByteArray found;
    forEachEntry(dirPath, [&](const char *entry) {
        if (::strcasecmp(entry, wanted.constData()) == 0 && (found.isNull() || found > entry)) {
            const QByteArray candidate = QFile::encodeName(dirPath) + '/' + entry;
            if (::stat(candidate.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
                found = entry;
        }
        return true;
    });
    return found.isNull() ? exact : dirPath + u'/' + QFile::decodeName(found);
}

std::optional<FileProblem> DataDirectory::createIfMissing()
{
    const QString dirPath = path();
    const QDir dir(dirPath);
    const QFileInfo info(dirPath);
    // No problem here means only that nothing was set up: a plain file at this path gets the same
    // answer as a folder in use.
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
