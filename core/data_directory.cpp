#include "data_directory.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "data_files.h"
#include "record_format.h"

QString DataDirectory::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/summdat");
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

std::optional<FileProblem> DataDirectory::createIfMissing()
{
    const QString dirPath = path();
    QDir dir(dirPath);
    if (dir.exists())
        return std::nullopt;
    if (!QDir().mkpath(dirPath))
        return FileProblem{dirPath, QStringLiteral("cannot be created; check that the folder "
                                                   "above it is writable")};
    QFile::setPermissions(dirPath,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    for (const QString &name : {kContactFile, kPrimaryFile}) {
        RecordWriter writer;
        if (!writer.open(dir.filePath(name), RecordWriter::Mode::Replace) || !writer.commit())
            return writer.problem();
    }
    return DataFiles::writeConfiguration(DataFiles::defaultConfiguration());
}
