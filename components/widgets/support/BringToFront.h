#pragma once

class QWidget;

// Makes a window the one the user works in: a child window of the frame is shown (restored
// when it lies as an icon), raised over the others, even over a maximised one, made the
// frame's active child and given the focus; a window of its own is shown, raised and
// activated. For every window that a menu item or a button opens or brings back.
void BringToFront(QWidget& window);
