/*
 * Linux output helpers: output always counts as seen, and lines go out in the local encoding.
 */
#include "ui/starter_output.h"

namespace quorvel {

bool StarterSeesOutput() { return true; }

void PrintLine(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    if (!text.endsWith(QLatin1Char('\n'))) std::fputc('\n', stream);
}

}  // namespace quorvel
