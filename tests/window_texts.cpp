// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD into a program under test, it writes to standard error what a person
// sees of every window the moment it is shown: one line "shown WINDOW: BUTTON=TEXT ...", with
// the object name of the window and of each of its buttons, and the button's caption. So a test
// reads the captions of the real program's windows, as the program made them.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QVariant>
#include <cstdio>

namespace {

class WindowTexts : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window is a widget without a parent; the widget classes are not linked in here.
        if (event->type() == QEvent::Show && watched->isWidgetType() && !watched->parent())
            report(watched);
        return false;
    }

private:
    static void report(const QObject *window)
    {
        QString line = QStringLiteral("shown ") + window->objectName() + u':';
        for (const QObject *child : window->findChildren<QObject *>()) {
            if (child->inherits("QAbstractButton"))
                line += u' ' + child->objectName() + u'=' + child->property("text").toString();
        }
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
        std::fflush(stderr);
    }
};

void watchWindows()
{
    qApp->installEventFilter(new WindowTexts(qApp));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchWindows)
