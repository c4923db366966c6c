// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every window of summora on the offscreen platform to PNG files, so that anyone can
// look at the layouts without a display: summora-screenshots OUTPUT_FOLDER [LOCALE]. The
// pictures are English, or in the language of LOCALE (de_DE.UTF-8) as the programs choose it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <ctime>

#include "config_window.h"
#include "dialer_window.h"
#include "entry_window.h"
#include "help_window.h"
#include "list_window.h"
#include "messages.h"
#include "notify_window.h"
#include "page_history_window.h"
#include "splash_window.h"
#include "summora_program.h"
#include "translations.h"
#include "window_parts.h"

namespace {

bool save(QWidget *window, const QDir &out, const QString &name)
{
    window->show();
    QApplication::processEvents();
    const QString path = out.filePath(name + QStringLiteral(".png"));
    const bool ok = window->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The same pictures on every machine: the page history's times in one zone and language.
    qputenv("TZ", "Europe/Berlin");
    ::tzset();
    for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        qunsetenv(variable);
    qputenv("LANG", argc > 2 ? argv[2] : "C.UTF-8");
    QApplication app(argc, argv);
    Translations::install();
    QLocale::setDefault(Translations::language().isEmpty()
                            ? QLocale(QLocale::English, QLocale::UnitedStates)
                            : QLocale(Translations::language()));
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QDir().mkpath(out.path());

    // Sample data in a private data home, so that nobody's contacts appear in the pictures.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    SummoraProgram program;
    if (!program.start())
        return 1;
    const QString dir = home.path() + QStringLiteral("/summdat/");
    writeFile(dir + QStringLiteral("pagerfile.dzr"),
              "\"Joe Smith\",\"5551212\",\"9115569\",\"1\"\r\n"
              "\"Ann Lee\",\"17165551212\",\"5551212\",\"0\"\r\n"
              "\"Bob Jones\",\"95551234\",\"42\",\"0\"\r\n");
    writeFile(dir + QStringLiteral("primary.dzr"), "\"Joe Smith\",\"5551212\",\"9115569\"\r\n");

    Form2 *list = program.listWindow();
    list->initialize();
    bool ok = save(list, out, QStringLiteral("list-window"));

    Form1 *entry = list->entryWindow();
    list->List1->setCurrentIndex(list->List1->model()->index(2, 0));
    list->editSelected();
    ok = save(entry, out, QStringLiteral("entry-window")) && ok;
    entry->abandonEdit();

    // A night's pages in the history, the newest last in the file.
    writeFile(dir + QStringLiteral("pagelog.dzr"),
              "\"2026-03-02T14:05:09+01:00\",\"summora\",\"Ann Lee\",\"17165551212\","
              "\"5551212\",\"paged\",\"\"\r\n"
              "\"2026-03-03T02:58:41+01:00\",\"summora-notify\",\"Joe Smith\",\"5551212\","
              "\"9115569\",\"busy\",\"Paging Joe Smith failed: the modem answered BUSY.\"\r\n"
              "\"2026-03-03T03:00:12+01:00\",\"summora-notify\",\"Joe Smith\",\"5551212\","
              "\"9115569\",\"paged\",\"\"\r\n"
              "\"2026-03-03T08:15:30+01:00\",\"summora\",\"Bob Jones\",\"95551234\",\"42\","
              "\"port-failure\",\"Comm Port 3 not available. Change the CommPort property to "
              "another port. It is in use by another program (process 4242). Wait for it to "
              "end, or choose another Modem Port in Summora's Config window.\"\r\n");
    list->showHistory();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<PageHistoryWindow *>(window))
            ok = save(window, out, QStringLiteral("page-history")) && ok;
    }

    list->showConfiguration();
    list->showEntryHelp();
    list->showConfigurationHelp();
    list->showHowTo();
    list->showSplash();  // as the start shows it, once the list has been drawn
    for (const char *name : {"Form3", "Form4", "Form5", "Form6", "frmSplash"}) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String(name) && window->isVisible())
                ok = save(window, out, QString::fromLatin1(name)) && ok;
        }
    }

    // The two dialer windows as they look while dialling.
    const QString dialling =
        Messages::diallingLine({QStringLiteral("Joe Smith"), QStringLiteral("5551212"), {}});
    Form7 dialer({});
    WindowParts::setDiallingLine(dialer.Label1, dialling);
    ok = save(&dialer, out, QStringLiteral("Form7")) && ok;
    DIALER notifyWindow;
    notifyWindow.setDiallingLine(dialling);
    notifyWindow.callStarted();
    ok = save(&notifyWindow, out, QStringLiteral("DIALER")) && ok;
    return ok ? 0 : 1;
}
