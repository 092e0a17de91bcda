#pragma once

class QLabel;
class QModelIndex;
class QString;
class QWidget;

// How the program's lists and tab bars show themselves to a screen reader, where Qt's own
// accessibility differs from what the screen shows:
// - a drop-down list is named by its label (its accessible name, else the label it is the buddy
//   of) and reports its chosen item as its value; Qt names it by the chosen item on Linux, so
//   every list of soil types would be read as "Sand" or "Clay";
//   a list placed in a cell of a table without a label is named by the cell;
// - a tab the window hides is exposed as hidden; Qt exposes it as shown, at no size.
// Installed once for the whole program; every list and tab bar made afterwards is shown so.
void InstallControlAccessibility();

// The label names the control for a screen reader and leads to it with its letter: it becomes
// the label's buddy, and a control whose Qt interface does not read its buddy (a list or table)
// takes the label's text as its name.
void NameByLabel(QLabel& label, QWidget& control);

// The name of an entry placed in a cell of a table: the cell's row and column as the table's
// headings show them ("row 1, Depth below the ground surface (m)").
QString CellEntryName(const QModelIndex& cell);
