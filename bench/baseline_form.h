// The fair baseline of the tool's start-up: a dialog with the same texts in
// the same kinds and counts of widgets, laid out alike, and no logic (no
// handlers, no checks, no marks, no accessibility additions).
#pragma once

class QDialog;

namespace quorvel::bench {

// Fills `dialog` with the whole form, its values those of the factory record.
void BuildFormBaseline(QDialog& dialog);

}  // namespace quorvel::bench
