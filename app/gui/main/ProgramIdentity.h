#pragma once

// The program as the desktop knows it: the title "Quarn 2015" (its message boxes, the window
// class), the icon of every window, and the name of its desktop entry. No display name is set:
// Qt would append it to every window's caption, and the main window's caption is the project's
// own.
void SetProgramIdentity();

// The program's icon, drawn for it; the installation puts the same picture in the desktop's
// icon theme under the desktop entry's name.
inline constexpr const char* kProgramIconResource = ":/desktop/quarn2015.svg";
inline constexpr const char* kDesktopEntryName = "quarn2015";
