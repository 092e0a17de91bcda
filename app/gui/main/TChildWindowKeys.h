#pragma once

#include <QObject>

class QKeyEvent;
class QMdiArea;
class QWidget;

// The frame's keys for its child windows, handled here once for every kind of child window
// (input windows, table editors, graphs, the elevation view):
// - Alt and a letter. The frame's menu titles and the controls of the child window in front
//   are all letters of one top-level window, so Qt would hand a letter that both carry to
//   either of them. Here the active child window comes first, as a dialog's letters do: Alt
//   and a letter that one of its shown, enabled controls carries goes to that control
//   (support/Mnemonics.h); the frame's menus have the letters the child window does not carry.
// - Ctrl+F4 closes the active child window, whatever the desktop binds to it. The window's
//   own close rule applies: an input window stores its entries first and stays open, with
//   the message, when one is refused.
class TChildWindowKeys : public QObject
{
public:
    // Watches the keys typed in the frame for as long as the frame exists.
    TChildWindowKeys(QWidget& frame, QMdiArea& mdi);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class EKeyUse
    {
        None,
        Letter,     // Alt and a letter that the active child window carries
        CloseChild, // Ctrl+F4 with a child window active
    };
    EKeyUse UseOf(QObject* receiver, const QKeyEvent& key) const;

    QWidget& m_frame;
    QMdiArea& m_mdi;
};
