#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <optional>

#include "records.h"

// Reads the comma-separated, double-quoted record format of the data files. The whole file is
// read when it is opened; records are then taken field by field, and a line end separates fields
// just as a comma does, so a record is simply the next N fields wherever the lines break.
class RecordReader {
public:
    // Reads the file at path. Fails when it does not exist or cannot be read; problem() says why.
    bool open(const QString &path);
    // Parses text that is already in memory, as if it were a file's contents.
    void openText(const QString &text);

    // True exactly when no character remains after the reading position.
    bool atEnd() const { return m_pos >= m_text.size(); }

    // Reads the next fieldCount fields. When the data ends before all of them are read, the
    // result is past-end (false) and the fields not read stay absent.
    bool readRecord(int fieldCount, QStringList &fields);

    const FileProblem &problem() const { return m_problem; }
    const QString &path() const { return m_path; }

    // Decodes file bytes: UTF-8 when they are valid UTF-8, else Windows-1252, so that no byte is
    // ever lost or replaced.
    static QString decode(const QByteArray &bytes);

private:
    QString readField();
    void skipBlanks();
    bool atLineEnd() const;
    void skipLineEnd();

    QString m_path;
    QString m_text;
    qsizetype m_pos = 0;
    FileProblem m_problem;
};

// Writes records: each field quoted, fields separated by commas, a record ending with CR LF.
// The format has no escape, so a value holding a double quote, CR or LF is refused instead of
// being written into a record that would read back wrongly.
class RecordWriter {
public:
    enum class Mode { Replace, Append };

    RecordWriter() = default;
    RecordWriter(const RecordWriter &) = delete;
    RecordWriter &operator=(const RecordWriter &) = delete;
    ~RecordWriter();  // an uncommitted replace leaves the old file as it was

    // Replace: writes a new file beside the old one and renames it over the old one on commit(),
    // so the file is never half-written or briefly missing. Append: adds after the last byte,
    // each record in one write. A file created here is readable by its owner only.
    bool open(const QString &path, Mode mode);

    // Writes one record followed by CR LF.
    bool writeRecord(const QStringList &fields);
    // Writes a prepared text followed by CR LF (several records run together on one line).
    bool writeLine(const QString &text);
    // Finishes the file. For a replace, nothing reaches the file before this succeeds.
    bool commit();

    const FileProblem &problem() const { return m_problem; }

    // True when the value can be stored: no double quote, CR or LF.
    static bool valueAllowed(const QString &value);
    // The fields of one record, each quoted (an absent value as ""), comma-separated, without a
    // line end. Empty when a value is not allowed.
    static std::optional<QString> formatRecord(const QStringList &fields);

private:
    bool fail(const QString &reason);
    bool writeBytes(const QByteArray &bytes);

    Mode m_mode = Mode::Replace;
    QString m_path;
    std::optional<QSaveFile> m_save;
    QByteArray m_pending;  // an append is collected and written in one go on commit()
    bool m_failed = false;
    FileProblem m_problem;
};
