// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

#include "records.h"

// Reads the comma-separated, double-quoted record format of the data files. The whole file is
// read when it is opened; records are then taken field by field, and a line end separates fields
// just as a comma does, so a record is simply the next N fields wherever the lines break. Blank
// lines are passed over.
class RecordReader {
public:
    // Reads the file at path. Fails when it does not exist, cannot be read or is no regular data
    // file; problem() says why.
    bool open(const QString &path);
    // Parses text that is already in memory, as if it were a file's contents.
    void openText(const QString &text);

    // True exactly when no character remains after the reading position.
    bool atEnd() const { return m_pos >= m_text.size(); }

    // Reads the next fieldCount fields. When the data ends before all of them are read, the
    // result is past-end (false) and the fields not read stay absent.
    bool readRecord(int fieldCount, QStringList &fields);
    // The same, keeping only the first field (the others are read past, not copied): false when
    // the data ends before all fieldCount fields; first stays absent when it is absent.
    bool readFirstOfRecord(int fieldCount, QString &first);

    const FileProblem &problem() const { return m_problem; }
    const QString &path() const { return m_path; }

    // Decodes file bytes: UTF-8 when they are valid UTF-8, else Windows-1252, so that no byte is
    // ever lost or replaced.
    static QString decode(const QByteArray &bytes);

private:
    // A field as it stands in the text: quoted (a value, perhaps empty) or not (absent when empty).
    struct Field {
        QStringView value;
        bool quoted = false;
    };
    Field nextField();
    static QString valueOf(const Field &field);
    QString readField();
    void skipBlanks();
    bool atLineEnd() const;
    void skipLineEnd();
    void skipBlankLines();

    QString m_path;
    QString m_text;
    qsizetype m_pos = 0;
    FileProblem m_problem;
};

// Writes records: each field quoted, fields separated by commas, a record ending with CR LF.
// The format has no escape, so a value holding a double quote, CR or LF is refused instead of
// being written into a record that would read back wrongly. What is written is collected and
// reaches the file in one step on commit(); nothing reaches it before.
class RecordWriter {
public:
    enum class Mode {
        Replace,  // the file gets exactly what was written, all or nothing (see SafeFile)
        Append,   // what was written is added after the file's last byte, in one write
    };

    RecordWriter(QString path, Mode mode);

    // Adds one record followed by CR LF.
    bool writeRecord(const QStringList &fields);
    // Adds a prepared text followed by CR LF (several records run together on one line).
    bool writeLine(const QString &text);
    // Writes the file. False, with problem() saying why, when a value was refused or the file
    // could not be written; the file is then as it was.
    bool commit();

    const FileProblem &problem() const { return m_problem; }

    // True when the value can be stored: no double quote, CR or LF.
    static bool valueAllowed(QStringView value);
    // The text on one line: every run of line breaks (CR, LF) becomes one space. So a message
    // of several lines goes into one line of standard error, or one value of a record.
    static QString oneLine(QStringView text);
    // Adds one record, formatted as formatRecord() does, to the end of line; false (and line
    // unchanged) when a value is not allowed.
    static bool appendRecord(QString &line, std::span<const QStringView> fields);
    // The fields of one record, quoted and comma-separated, without a line end. An absent value
    // is written as nothing at all (",," is a record of three); where records run together on
    // one line, the caller passes empty texts instead, so that no field can shift. Empty when a
    // value is not allowed.
    static std::optional<QString> formatRecord(const QStringList &fields);

private:
    bool refuseValue();

    const QString m_path;
    const Mode m_mode;
    QByteArray m_bytes;
    bool m_failed = false;
    FileProblem m_problem;
};
