#include "record_format.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five bytes it leaves undefined keep
// their Latin-1 (C1 control) meaning, so every byte still decodes to a character of its own.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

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

}  // namespace

QString FileProblem::message() const
{
    return QStringLiteral("The data file %1 %2.").arg(path, reason);
}

// Each line is decoded on its own: a file carried over in Windows-1252 that has since had
// records appended in UTF-8 holds both, line by line. A file that is UTF-8 throughout (as every
// file this program writes) is decoded in one pass.
QString RecordReader::decode(const QByteArray &bytes)
{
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
            for (char byte : line) {
                const auto b = static_cast<unsigned char>(byte);
                text += b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b);
            }
        }
        start = end;
    }
    return text;
}

bool RecordReader::open(const QString &path)
{
    m_path = path;
    m_text.clear();
    m_pos = 0;
    QFile file(path);
    if (!file.exists()) {
        m_problem = {path, QStringLiteral("does not exist; restore it from a backup, or create "
                                          "it empty, then start the program again")};
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_problem = {
            path,
            QStringLiteral("cannot be read (%1); check its permissions").arg(file.errorString())};
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_problem = {path, QStringLiteral("cannot be read (%1)").arg(file.errorString())};
        return false;
    }
    m_text = decode(bytes);
    return true;
}

void RecordReader::openText(const QString &text)
{
    m_path.clear();
    m_text = text;
    m_pos = 0;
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
}

QString RecordReader::readField()
{
    skipBlanks();
    if (m_pos < m_text.size() && m_text.at(m_pos) == u'"') {
        const qsizetype start = m_pos + 1;
        qsizetype close = m_text.indexOf(u'"', start);
        if (close < 0)
            close = m_text.size();
        QString value = m_text.mid(start, close - start);
        if (value.isNull())
            value = QStringLiteral("");  // "" is an empty text, not an absent value
        m_pos = qMin(close + 1, m_text.size());
        skipBlanks();
        if (m_pos < m_text.size() && m_text.at(m_pos) == u',')
            ++m_pos;
        else if (atLineEnd())
            skipLineEnd();
        // Anything else (the next record's opening quote) begins the next field.
        return value;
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
    return end > start ? m_text.mid(start, end - start) : QString();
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

RecordWriter::~RecordWriter() = default;

bool RecordWriter::valueAllowed(const QString &value)
{
    return !value.contains(u'"') && !value.contains(u'\r') && !value.contains(u'\n');
}

std::optional<QString> RecordWriter::formatRecord(const QStringList &fields)
{
    qsizetype size = 0;
    for (const QString &value : fields) {
        if (!valueAllowed(value))
            return std::nullopt;
        size += value.size() + 3;  // the quotes and a comma
    }
    // One allocation a record: a contact file of 100,000 records is rewritten at every edit.
    QString line;
    line.reserve(size);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += u',';
        // An absent value is written as "" too: left out, it would shift the fields of records
        // that run together on one line.
        line += u'"';
        line += fields.at(i);
        line += u'"';
    }
    return line;
}

bool RecordWriter::fail(const QString &reason)
{
    m_failed = true;
    m_problem = {m_path, reason};
    return false;
}

bool RecordWriter::open(const QString &path, Mode mode)
{
    m_mode = mode;
    m_path = path;
    m_failed = false;
    m_pending.clear();
    if (mode == Mode::Append)
        return true;
    const bool existed = QFileInfo::exists(path);
    m_save.emplace(path);
    if (!m_save->open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot be written (%1)").arg(m_save->errorString()));
    if (!existed)
        m_save->setPermissions(kOwnerOnly);
    return true;
}

bool RecordWriter::writeBytes(const QByteArray &bytes)
{
    if (m_failed)
        return false;
    if (m_mode == Mode::Append) {
        m_pending += bytes;
        return true;
    }
    if (!m_save || m_save->write(bytes) != bytes.size())
        return fail(QStringLiteral("cannot be written"));
    return true;
}

bool RecordWriter::writeRecord(const QStringList &fields)
{
    const std::optional<QString> line = formatRecord(fields);
    if (!line)
        return fail(QStringLiteral("cannot hold a double quote or a line break in a value"));
    return writeBytes(withLineEnd(*line));
}

bool RecordWriter::writeLine(const QString &text)
{
    if (text.contains(u'\r') || text.contains(u'\n'))
        return fail(QStringLiteral("cannot hold a line break in a value"));
    return writeBytes(withLineEnd(text));
}

bool RecordWriter::commit()
{
    if (m_failed) {
        if (m_save)
            m_save->cancelWriting();
        m_save.reset();
        return false;
    }
    if (m_mode == Mode::Replace) {
        const bool ok = m_save && m_save->commit();
        const QString error = m_save ? m_save->errorString() : QString();
        m_save.reset();
        return ok || fail(QStringLiteral("cannot be replaced (%1)").arg(error));
    }
    QFile file(m_path);
    const bool existed = file.exists();
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return fail(QStringLiteral("cannot be appended to (%1)").arg(file.errorString()));
    if (!existed)
        file.setPermissions(kOwnerOnly);
    // A hand-edited file may lack the final line end; the new record must not join that line.
    if (file.size() > 0 && file.seek(file.size() - 1)) {
        const QByteArray last = file.read(1);
        if (last != "\n" && last != "\r")
            m_pending.prepend("\r\n");
    }
    const bool ok = file.write(m_pending) == m_pending.size() && file.flush();
    m_pending.clear();
    return ok || fail(QStringLiteral("cannot be appended to (%1)").arg(file.errorString()));
}
