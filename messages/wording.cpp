// SPDX-License-Identifier: GPL-3.0-or-later
#include "wording.h"

#include <pwd.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QUtf8StringView>

namespace Messages {

namespace {

// A value longer than this is cut when shown: a message is read, not scrolled.
constexpr qsizetype kShownChars = 60;
constexpr qsizetype kShownHead = 40;

}  // namespace

QString shownValue(const QString &value)
{
    const QString head = value.size() > kShownChars ? value.left(kShownHead) : value;
    QString shown;
    for (const QChar c : head) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    if (head.size() == value.size())
        return shown;
    //: A value cut to its first characters, and its length.
    return Text::tr("%1… (%n characters)", nullptr, static_cast<int>(value.size())).arg(shown);
}

QString shownBytes(const QByteArray &bytes)
{
    QString text;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes.at(i));
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        const QByteArray piece = bytes.mid(i, length);
        if (piece.size() == length && QUtf8StringView(piece).isValidUtf8()) {
            text += QString::fromUtf8(piece);
            i += length;
        } else {
            text += QStringLiteral("\\x%1").arg(lead, 2, 16, QLatin1Char('0'));
            ++i;
        }
    }
    return shownValue(text);
}

QString shellQuoted(const QString &path)
{
    QString quoted = path;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

QString sentences(const QString &first, const QString &second)
{
    if (second.isEmpty())
        return first;
    //: Two sentences of one message, the second after the first: what is wrong, then what to
    //: do.
    return Text::tr("%1 %2").arg(first, second);
}

QString systemText(int error)
{
    return qt_error_string(error);
}

QString userNamed(uint uid)
{
    if (const struct passwd *entry = ::getpwuid(uid))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(uid);
}

QString userName()
{
    return userNamed(::geteuid());
}

QString shellWord(const QString &word)
{
    static const QRegularExpression kPlain(QStringLiteral("^[A-Za-z0-9._+-]+$"));
    return kPlain.match(word).hasMatch() ? word : shellQuoted(word);
}

QString asRoot(const QString &command)
{
    // The command goes in double quotes where that keeps it as it is, so that the paths it
    // names in single quotes stay readable.
    static const QRegularExpression kSpecial(QStringLiteral(R"([$`"\\!])"));
    return QStringLiteral("su - -c ") +
           (command.contains(kSpecial) ? shellQuoted(command) : u'"' + command + u'"');
}

}  // namespace Messages
