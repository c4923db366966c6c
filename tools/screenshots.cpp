// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every window of summora on the offscreen platform to PNG files, so that anyone can
// look at the layouts without a display: summora-screenshots OUTPUT_FOLDER.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>

#include "config_window.h"
#include "dialer_window.h"
#include "entry_window.h"
#include "help_window.h"
#include "list_window.h"
#include "notify_window.h"
#include "splash_window.h"
#include "summora_program.h"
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
    QApplication app(argc, argv);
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
    list->List1->setCurrentRow(2);
    list->editSelected();
    ok = save(entry, out, QStringLiteral("entry-window")) && ok;
    entry->abandonEdit();

    list->showConfiguration();
    list->showEntryHelp();
    list->showConfigurationHelp();
    list->showHowTo();
    for (const char *name : {"Form3", "Form4", "Form5", "Form6", "frmSplash"}) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String(name) && window->isVisible())
                ok = save(window, out, QString::fromLatin1(name)) && ok;
        }
    }

    // The two dialer windows as they look while dialling.
    Form7 dialer({});
    WindowParts::setDiallingLine(dialer.Label1, QStringLiteral("Dialing Joe Smith at 5551212."));
    ok = save(&dialer, out, QStringLiteral("Form7")) && ok;
    DIALER notifyWindow;
    notifyWindow.setDiallingLine(QStringLiteral("Dialing Joe Smith at 5551212."));
    notifyWindow.callStarted();
    ok = save(&notifyWindow, out, QStringLiteral("DIALER")) && ok;
    return ok ? 0 : 1;
}
