// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every text the two programs show or write about what happened (a data file or the data
// folder, a value that cannot be used, a page call that did not page, the programs' start and
// command line), composed from typed problems and results, with the advice that works for the
// program that shows it, in the language Translations installed. It needs no window system:
// summora-notify writes the same texts to standard error when there is no display. Each subject
// has a header of its own; this one holds them all.
#include "call_messages.h"
#include "command_line_messages.h"
#include "contact_messages.h"
#include "file_messages.h"
#include "program_messages.h"
#include "wording.h"
