// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small fixtures shared by the tests: a private data directory, and answering message boxes.
#include <QByteArray>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh data home for one test: XDG_DATA_HOME points at a temporary folder, and the data
// directory is set up as on first run.
class DataHome {
public:
    DataHome();
    QString dir() const;  // the summdat folder
    QString file(const QString &name) const;
    QByteArray read(const QString &name) const;  // "<missing>" when the file does not exist
    void write(const QString &name, const QByteArray &bytes) const;

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

// What a message box showed, and which button answered it.
struct AnsweredBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Arranges for the next modal message box to be answered with the given button; the returned
// record is filled in when it has been.
std::shared_ptr<AnsweredBox> answerNextBox(QMessageBox::StandardButton button);
