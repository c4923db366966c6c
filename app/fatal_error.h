#pragma once

#include "records.h"

class QWidget;

// A data file that the program cannot do without is missing or unreadable.
namespace FatalError {

constexpr int kExitStatus = 3;

// Tells the user which file and what to do: a message box and one line on standard error.
void report(const FileProblem &problem, QWidget *parent = nullptr);

}  // namespace FatalError
