// What the program tells whoever started it before any window opens: the
// answers to --help and --version, and why a command line was refused.
#pragma once

#include <cstdio>

#include <QString>

namespace quorvel {

// Whether text written to standard output and standard error reaches the
// person who started the program. Always so on Linux. A Windows program with
// a window has no console of its own: it writes into the console it was
// started from, or into the files or pipes it was given; started from
// Explorer or a shortcut, it has neither, and the caller shows the text in a
// message box instead.
bool StarterSeesOutput();

// Writes `text`, then a line end unless it ends with one, to `stream`
// (stdout or stderr).
void PrintLine(std::FILE* stream, const QString& text);

}  // namespace quorvel
