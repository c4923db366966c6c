// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include "config_window.h"
#include "data_directory.h"
#include "data_files.h"
#include "dialer_window.h"
#include "entry_window.h"
#include "help_window.h"
#include "notice.h"
#include "page_history_window.h"
#include "pager_list_model.h"
#include "splash_window.h"
#include "twips.h"
#include "window_parts.h"

namespace {

// Shows a window that is created on first use and again after it was closed through its frame.
template <typename Window, typename Create>
Window *showWindow(QPointer<Window> &window, Create create)
{
    if (!window)
        window = create();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace

Form2::Form2(ContactStore &store, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_store(store)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Summora"));
    QFont windowFont = WindowParts::sansSerif(8.25);
    windowFont.setBold(true);
    setFont(windowFont);

    mnuFile = menuBar()->addMenu(tr("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuHistory = mnuFile->addAction(tr("Page &History"));
    mnuHistory->setObjectName(QStringLiteral("mnuHistory"));
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(tr("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuHelp = menuBar()->addMenu(tr("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuAbout = mnuHelp->addAction(tr("A&bout"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    mnuHowTo = mnuHelp->addAction(tr("&How To"));
    mnuHowTo->setObjectName(QStringLiteral("mnuHowTo"));

    auto *client = new QWidget(this);
    setCentralWidget(client);

    Line1 = new QFrame(client);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    Label1 = new QLabel(tr("Pager List:"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont labelFont = windowFont;
    labelFont.setPointSizeF(9.75);
    labelFont.setBold(false);
    Label1->setFont(labelFont);
    Twips::placeSized(Label1, 240, 120);

    m_contacts = new PagerListModel(this);
    List1 = new QListView(client);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setModel(m_contacts);
    QFont listFont = windowFont;
    listFont.setBold(false);
    List1->setFont(listFont);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row is one line in one font: the list need not measure 100,000 names to lay them out.
    List1->setUniformItemSizes(true);
    Twips::place(List1, 240, 360, 2295, 2010);

    const struct {
        QPushButton **button;
        const char *name;
        const char *caption;
        int y;
    } buttons[] = {{&Command1, "Command1", QT_TR_NOOP("&Add"), 120},
                   {&Command2, "Command2", QT_TR_NOOP("&Edit"), 600},
                   {&Command3, "Command3", QT_TR_NOOP("&Delete"), 1080},
                   {&Command4, "Command4", QT_TR_NOOP("&Page"), 1560},
                   {&Command5, "Command5", QT_TR_NOOP("&Config"), 2040}};
    for (const auto &b : buttons) {
        *b.button = new QPushButton(tr(b.caption), client);
        (*b.button)->setObjectName(QString::fromLatin1(b.name));
        (*b.button)->setAutoDefault(false);
        Twips::place(*b.button, 2760, b.y, 735, 375);
    }
    Twips::matchWidths({Command1, Command2, Command3, Command4, Command5});
    Twips::setClientSize(client, 3810, 2715);
    Line1->setGeometry(0, 0, client->width(), 2);

    setTabOrder(List1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);
    setTabOrder(Command4, Command5);

    connect(Command1, &QPushButton::clicked, this, &Form2::addContact);
    connect(Command2, &QPushButton::clicked, this, &Form2::editSelected);
    connect(List1, &QAbstractItemView::doubleClicked, this, &Form2::editSelected);
    connect(Command3, &QPushButton::clicked, this, &Form2::deleteSelected);
    connect(Command4, &QPushButton::clicked, this, &Form2::pageSelected);
    connect(Command5, &QPushButton::clicked, this, &Form2::showConfiguration);
    connect(mnuHistory, &QAction::triggered, this, &Form2::showHistory);
    connect(mnuExit, &QAction::triggered, this, &Form2::exitProgram);
    connect(mnuAbout, &QAction::triggered, this, &Form2::showSplash);
    connect(mnuHowTo, &QAction::triggered, this, &Form2::showHowTo);

    move(Twips::point(2055, 2145));
}

Form2::~Form2()
{
    delete m_entry;
    delete m_configuration;
    delete m_entryHelp;
    delete m_configurationHelp;
    delete m_howTo;
    delete m_splash;
    delete m_history;
    delete m_dialer;
}

std::optional<FileProblem> Form2::initialize(ContactStore::ShortLastRecord shortLastRecord)
{
    ContactStore::Names loaded = m_store.loadNames(shortLastRecord);
    if (loaded.problem)
        return loaded.problem;
    m_contacts->reset(std::move(loaded.names), m_store.autoNotifyName());
    return std::nullopt;
}

void Form2::reload(ContactStore::ShortLastRecord shortLastRecord)
{
    if (const auto problem = initialize(shortLastRecord))
        emit fileFailure({Messages::Operation::ListContacts, {}, *problem});
}

QString Form2::selectedName() const
{
    const QModelIndexList selected = List1->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : m_contacts->name(selected.first().row());
}

Form1 *Form2::entryWindow()
{
    if (!m_entry) {
        m_entry = new Form1(m_store);
        connect(m_entry, &Form1::helpRequested, this, &Form2::showEntryHelp);
        connect(m_entry, &Form1::fileFailure, this, &Form2::fileFailure);
        // After a save a short last record is passed over: the names read before it are listed.
        connect(m_entry, &Form1::contactsChanged, this,
                [this] { reload(ContactStore::ShortLastRecord::IsPassedOver); });
        connect(m_entry, &Form1::editEnded, this, &QWidget::show);
    }
    return m_entry;
}

bool Form2::refuseReadOnly()
{
    if (!m_readOnly)
        return false;
    Notice::inform(this, Messages::readOnlyRefusal(DataDirectory::path()));
    return true;
}

void Form2::addContact()
{
    if (refuseReadOnly())
        return;
    Form1 *entry = entryWindow();
    entry->show();
    entry->raise();
    entry->activateWindow();
}

void Form2::editSelected()
{
    if (refuseReadOnly())
        return;
    const QString name = selectedName();
    if (name.isNull()) {
        Notice::inform(this, Messages::nothingSelectedToEdit());
        return;
    }
    entryWindow()->editContact(name);
}

bool Form2::refuseWhileEdited(const QString &name)
{
    if (!m_entry || !m_entry->isEditing(name))
        return false;
    // The contact is out of the file while its edit is open: deleting or paging it now would
    // work on a record that is not there, and the edit would bring a deleted contact back.
    // The entry window comes forward once the box is read.
    connect(Notice::inform(this, Messages::beingEdited(name)), &QMessageBox::finished, this,
            [this] {
                if (!m_entry)
                    return;
                m_entry->show();
                m_entry->raise();
                m_entry->activateWindow();
            });
    return true;
}

void Form2::deleteSelected()
{
    if (refuseReadOnly())
        return;
    const QString name = selectedName();
    if (refuseWhileEdited(name))
        return;
    // A contact that is still in the file keeps its place as the primary contact.
    const ContactStore::Removed removed = m_store.remove(name);
    if (removed.removed) {
        if (const auto problem = initialize()) {
            emit fileFailure({Messages::Operation::ListContacts, {}, *problem});
            return;
        }
    }
    if (removed.problem) {
        emit fileFailure(
            {removed.removed ? Messages::Operation::ClearAutoNotify : Messages::Operation::Delete,
             {name, {}, {}},
             *removed.problem});
    }
}

void Form2::pageSelected()
{
    if (m_dialer)
        return;  // one page at a time: Page stays disabled until the call has ended
    const QString name = selectedName();
    if (name.isNull()) {
        Notice::inform(this, Messages::nothingSelectedToPage());
        return;
    }
    if (refuseWhileEdited(name))
        return;
    // Where no page request can be written, the dialer window is handed the contact itself.
    std::optional<PageTarget> readOnlyTarget;
    if (m_readOnly) {
        const ContactStore::Target found = m_store.pageTarget(name);
        if (found.problem) {
            emit fileFailure({Messages::Operation::Page, {name, {}, {}}, *found.problem});
            return;
        }
        readOnlyTarget = found.target;
    } else if (const auto problem = m_store.writePageRequest(name)) {
        emit fileFailure({Messages::Operation::Page, {name, {}, {}}, *problem});
        return;
    }
    m_dialer = new Form7(m_timings);
    connect(m_dialer, &Form7::finished, this, &Form2::pageEnded);
    connect(m_dialer, &Form7::fileFailure, this, &Form2::fileFailure);
    connect(m_dialer, &Form7::pageLogProblem, this, &Form2::pageLogProblem);
    Command4->setEnabled(false);
    m_dialer->start(readOnlyTarget);
}

void Form2::pageEnded()
{
    if (m_dialer)
        m_dialer->deleteLater();
    m_dialer = nullptr;
    if (!m_readOnly)
        DataFiles::deletePageRequest();
    Command4->setEnabled(true);
    // An open history shows the page just made.
    if (m_history)
        m_history->load();
}

void Form2::showConfiguration()
{
    if (refuseReadOnly())
        return;
    // The window is filled from the file only when it is created.
    ConfigRecord config;
    if (!m_configuration) {
        if (const auto problem = DataFiles::readConfiguration(config)) {
            emit fileFailure({Messages::Operation::OpenSettings, {}, *problem});
            return;
        }
    }
    showWindow(m_configuration, [this, &config] {
        auto *window = new Form3(config, m_ports);
        connect(window, &Form3::helpRequested, this, &Form2::showConfigurationHelp);
        connect(window, &Form3::fileFailure, this, &Form2::fileFailure);
        return window;
    });
}

void Form2::showSplash()
{
    showWindow(m_splash, [] { return new frmSplash; });
}

void Form2::showHowTo()
{
    showWindow(m_howTo, [] { return new Form6; });
}

void Form2::showEntryHelp()
{
    showWindow(m_entryHelp, [] { return new Form4; });
}

void Form2::showConfigurationHelp()
{
    showWindow(m_configurationHelp, [] { return new Form5; });
}

void Form2::showHistory()
{
    // Read afresh at every opening, before it is shown: summora-notify may have paged since.
    if (!m_history)
        m_history = new PageHistoryWindow;
    m_history->load();
    showWindow(m_history, [] { return new PageHistoryWindow; });
}

void Form2::exitProgram()
{
    emit endRequested();
}

std::optional<Messages::FileFailure> Form2::prepareToEnd()
{
    // The line first, then the contact out for editing, and the page's record last: should the
    // disk be slow, what is left undone when the program must go is what matters least.
    if (m_dialer)
        m_dialer->hangUpNow();
    std::optional<Messages::FileFailure> failure;
    if (m_entry)
        failure = m_entry->abandonEdit();
    if (m_dialer) {
        m_dialer->writeHeldRecord();
        // At once: no event loop runs again to delete it later.
        delete m_dialer;
        pageEnded();
    }
    return failure;
}

void Form2::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit endRequested();
}

Form7 *Form2::dialerWindow() const
{
    return m_dialer;
}
