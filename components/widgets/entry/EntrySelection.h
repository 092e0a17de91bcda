#pragma once

class QWidget;

// An entry (a one-line edit, a memo, an editable combo box) that the focus reaches by any way
// but a click shows its whole text selected, so that what is typed replaces it: by Tab or
// Backtab, by its label's letter, when its window opens or is activated again, or when the
// program hands the focus to it. A click puts the caret where it lands; coming back from a
// menu or a popup leaves the entry as it was. Installed once per entry.
void SelectTextOnEntry(QWidget& entry);

// Gives every entry in the window that behaviour (those made later install it themselves).
void SelectTextOnEntryIn(QWidget& window);

// Selects the whole text of the entry now; false when the widget is no entry.
bool SelectEntryText(QWidget* widget);
