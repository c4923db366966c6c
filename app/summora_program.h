#pragma once

#include <QObject>
#include <memory>

#include "contact_store.h"

class Form2;

// The main program: sets up the data directory on first run, creates the entry window and the
// list window, and makes sure that however the program ends, an edit in progress is not lost.
class SummoraProgram : public QObject {
    Q_OBJECT

public:
    SummoraProgram();
    ~SummoraProgram() override;

    // Creates the windows. False when a data file is missing or unreadable (already reported);
    // the program then ends with exitStatus().
    bool start();
    int exitStatus() const { return m_exitStatus; }

    Form2 *listWindow() const { return m_list.get(); }
    ContactStore &store() { return m_store; }

private:
    void fatal(const FileProblem &problem);
    void abandonEdit();
    void prepareToEnd();

    ContactStore m_store;
    std::unique_ptr<Form2> m_list;
    bool m_failed = false;
    int m_exitStatus = 0;
};
