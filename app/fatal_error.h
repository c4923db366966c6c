// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "records.h"

class QMessageBox;
class QWidget;

// A data file that the program cannot do without is missing or unreadable.
namespace FatalError {

constexpr int kExitStatus = 3;

// Tells the user which file and what to do: one line on standard error, and a message box that
// is shown (not waited for) and ends the program when closed.
std::unique_ptr<QMessageBox> report(const FileProblem &problem, QWidget *parent = nullptr);

}  // namespace FatalError
