// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_format.h"

#include <QStringDecoder>
#include <QVarLengthArray>
#include <cstring>

#include "safe_file.h"

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// The text in UTF-8 and CR LF, without a second copy of a long line.
QByteArray withLineEnd(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes += "\r\n";
    return bytes;
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The bytes without a UTF-8 byte-order mark at the start of the file or of any line: editors
// write one at the start of a file, and files joined with cat carry them into later lines. It is
// never part of a value, whatever the encoding of the line it begins.
// Where the next mark starts, from from on, or -1. Its first byte is looked for with memchr:
// QByteArray::indexOf of three bytes takes a tenth of the start of a list of 100,000 contacts.
qsizetype nextMark(const QByteArray &bytes, qsizetype from)
{
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    while (from + 3 <= size) {
        const void *at = std::memchr(data + from, kByteOrderMark[0], size - from - 2);
        if (at == nullptr)
            return -1;
        const qsizetype found = static_cast<const char *>(at) - data;
        if (data[found + 1] == kByteOrderMark[1] && data[found + 2] == kByteOrderMark[2])
            return found;
        from = found + 1;
    }
    return -1;
}

QByteArray withoutLineStartMarks(const QByteArray &bytes)
{
    const QByteArrayView mark(kByteOrderMark);
    qsizetype found = nextMark(bytes, 0);
    if (found < 0)
        return bytes;
    QByteArray kept;
    kept.reserve(bytes.size());
    qsizetype from = 0;
    bool dropped = false;  // the mark just before was dropped: this one starts the line too
    while (found >= 0) {
        const bool lineStart = found == 0 || bytes.at(found - 1) == '\n' ||
                               bytes.at(found - 1) == '\r' || (dropped && found == from);
        kept.append(bytes.constData() + from, found - from);
        if (!lineStart)
            kept.append(mark);
        dropped = lineStart;
        from = found + mark.size();
        found = nextMark(bytes, from);
    }
    kept.append(bytes.constData() + from, bytes.size() - from);
    return kept;
}

}  // namespace

// Each line is decoded on its own: a file carried over in Windows-1252 that has since had
// records appended in UTF-8 holds both, line by line. A file that is UTF-8 throughout (as every
// file this program writes) is decoded in one pass.
QString RecordReader::decode(const QByteArray &fileBytes)
{
    const QByteArray bytes = withoutLineStartMarks(fileBytes);
    {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString whole = utf8.decode(bytes);
        if (!utf8.hasError())
            return whole;
    }
    QString text;
    text.reserve(bytes.size());
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArrayView line(bytes.constData() + start, end - start);
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = utf8.decode(line);
        if (!utf8.hasError()) {
            text += decoded;
        } else {
            // Every byte decodes to a character of its own: the five that Windows-1252 leaves
            // undefined keep their Latin-1 (C1 control) meaning.
            QStringDecoder cp1252("windows-1252", QStringConverter::Flag::Stateless);
            text += cp1252.decode(line);
        }
        start = end;
    }
    return text;
}

bool RecordReader::open(const QString &path)
{
    m_path = path;
    m_pos = 0;
    SafeFile::Contents contents = SafeFile::read(path);
    if (contents.problem) {
        m_problem = *contents.problem;
        m_text.clear();
        return false;
    }
    m_text = decode(contents.bytes);
    skipBlankLines();
    return true;
}

void RecordReader::openText(const QString &text)
{
    m_path.clear();
    m_text = text;
    m_pos = 0;
    skipBlankLines();
}

void RecordReader::skipBlanks()
{
    while (m_pos < m_text.size() && isBlank(m_text.at(m_pos)))
        ++m_pos;
}

bool RecordReader::atLineEnd() const
{
    return m_pos < m_text.size() && (m_text.at(m_pos) == u'\r' || m_text.at(m_pos) == u'\n');
}

// A line end is CR LF, or a lone LF or CR (a file saved by a Linux editor).
void RecordReader::skipLineEnd()
{
    if (m_text.at(m_pos) == u'\r')
        ++m_pos;
    if (m_pos < m_text.size() && m_text.at(m_pos) == u'\n')
        ++m_pos;
    skipBlankLines();
}

// At the start of a line: lines that hold nothing but spaces and tabs (many editors leave one
// at the end of a file) hold no field, so they never make a record incomplete.
void RecordReader::skipBlankLines()
{
    for (;;) {
        qsizetype end = m_pos;
        while (end < m_text.size() && isBlank(m_text.at(end)))
            ++end;
        if (end == m_text.size()) {
            m_pos = end;
            return;
        }
        if (m_text.at(end) != u'\r' && m_text.at(end) != u'\n')
            return;
        m_pos = end;
        if (m_text.at(m_pos) == u'\r')
            ++m_pos;
        if (m_pos < m_text.size() && m_text.at(m_pos) == u'\n')
            ++m_pos;
    }
}

RecordReader::Field RecordReader::nextField()
{
    skipBlanks();
    if (m_pos < m_text.size() && m_text.at(m_pos) == u'"') {
        const qsizetype start = m_pos + 1;
        qsizetype close = m_text.indexOf(u'"', start);
        if (close < 0)
            close = m_text.size();
        const Field field{QStringView(m_text).mid(start, close - start), true};
        m_pos = qMin(close + 1, m_text.size());
        skipBlanks();
        if (m_pos < m_text.size() && m_text.at(m_pos) == u',')
            ++m_pos;
        else if (atLineEnd())
            skipLineEnd();
        // Anything else (the next record's opening quote) begins the next field.
        return field;
    }

    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && m_text.at(m_pos) != u',' && !atLineEnd())
        ++m_pos;
    qsizetype end = m_pos;
    while (end > start && isBlank(m_text.at(end - 1)))
        --end;
    if (m_pos < m_text.size()) {
        if (m_text.at(m_pos) == u',')
            ++m_pos;
        else
            skipLineEnd();
    }
    return {QStringView(m_text).mid(start, end - start), false};
}

QString RecordReader::valueOf(const Field &field)
{
    if (field.value.isEmpty())
        return field.quoted ? QStringLiteral("") : QString();  // "" is an empty text, not absent
    return field.value.toString();
}

QString RecordReader::readField()
{
    return valueOf(nextField());
}

bool RecordReader::readRecord(int fieldCount, QStringList &fields)
{
    fields.clear();
    fields.reserve(fieldCount);
    bool complete = true;
    for (int i = 0; i < fieldCount; ++i) {
        if (!complete || atEnd()) {
            complete = false;
            fields.append(QString());
            continue;
        }
        fields.append(readField());
    }
    return complete;
}

bool RecordReader::readFirstOfRecord(int fieldCount, QString &first)
{
    first = QString();
    for (int i = 0; i < fieldCount; ++i) {
        if (atEnd())
            return false;
        const Field field = nextField();
        if (i == 0)
            first = valueOf(field);
    }
    return true;
}

bool RecordWriter::valueAllowed(QStringView value)
{
    return !value.contains(u'"') && !value.contains(u'\r') && !value.contains(u'\n');
}

QString RecordWriter::oneLine(QStringView text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text.toString();
    // Never longer than the text: written in place, and cut to what was written.
    QString line(text.size(), Qt::Uninitialized);
    QChar *out = line.data();
    bool inLineBreak = false;
    for (const QChar c : text) {
        const bool lineBreak = c == u'\r' || c == u'\n';
        if (lineBreak && !inLineBreak)
            *out++ = u' ';
        else if (!lineBreak)
            *out++ = c;
        inLineBreak = lineBreak;
    }
    line.truncate(out - line.constData());
    return line;
}

bool RecordWriter::appendRecord(QString &line, std::span<const QStringView> fields)
{
    qsizetype size = 0;
    for (const QStringView value : fields) {
        if (!valueAllowed(value))
            return false;
        size += value.size() + 3;  // the quotes and a comma
    }
    // One allocation at most a record: a file of 100,000 records is rewritten at every edit.
    line.reserve(line.size() + size);
    const qsizetype start = line.size();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += u',';
        if (fields[i].isNull())
            continue;  // an absent value is written as nothing
        line += u'"';
        line += fields[i];
        line += u'"';
    }
    // A record of one absent value would be a blank line, which a reader passes over.
    if (line.size() == start && !fields.empty())
        line += QStringLiteral("\"\"");
    return true;
}

std::optional<QString> RecordWriter::formatRecord(const QStringList &fields)
{
    QVarLengthArray<QStringView, 4> views;
    for (const QString &value : fields)
        views.append(value);
    QString line;
    if (!appendRecord(line, views))
        return std::nullopt;
    return line;
}

bool RecordWriter::refuseValue()
{
    m_failed = true;
    m_problem = {m_path, FileProblem::UnstorableValue{}};
    return false;
}

RecordWriter::RecordWriter(QString path, Mode mode) : m_path(std::move(path)), m_mode(mode) {}

bool RecordWriter::writeRecord(const QStringList &fields)
{
    const std::optional<QString> line = formatRecord(fields);
    if (!line)
        return refuseValue();
    m_bytes += withLineEnd(*line);
    return !m_failed;
}

bool RecordWriter::writeLine(const QString &text)
{
    if (text.contains(u'\r') || text.contains(u'\n'))
        return refuseValue();
    m_bytes += withLineEnd(text);
    return !m_failed;
}

bool RecordWriter::commit()
{
    if (m_failed)
        return false;
    const std::optional<FileProblem> problem = m_mode == Mode::Replace
                                                   ? SafeFile::replace(m_path, m_bytes)
                                                   : SafeFile::append(m_path, m_bytes);
    m_bytes.clear();
    if (problem) {
        m_failed = true;
        m_problem = *problem;
        return false;
    }
    return true;
}
