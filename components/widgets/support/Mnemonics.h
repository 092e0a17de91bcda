#pragma once

class QWidget;

// A window's keyboard letters: the "&" letters of its buttons, of the labels that name a
// control, of its group boxes, tabs and menu titles, on the controls that are shown and
// enabled. Alt and such a letter goes to its control: a button is pressed (a check box or a
// radio button takes the focus as well), a label's control and a group's first control take
// the focus, a tab comes to the front, a menu opens. When several controls of the window carry
// the letter, each press moves the focus on to the next of them in tab order, and none is
// pressed.
//
// The key is a key code (Qt::Key_A .. Qt::Key_Z, Qt::Key_0 .. Qt::Key_9).
bool WindowCarriesLetter(const QWidget& window, int key);

// Gives the letter to the window's control that carries it, as above. False, and nothing
// done, when no control of the window carries it.
bool PressLetter(QWidget& window, int key);
