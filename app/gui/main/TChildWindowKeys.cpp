#include "main/TChildWindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "support/Mnemonics.h"

namespace {

Qt::KeyboardModifiers Held(const QKeyEvent& key)
{
    return key.modifiers() & ~Qt::KeypadModifier;
}

// Alt and a letter or a digit, nothing else held.
bool IsAltLetter(const QKeyEvent& key)
{
    const int code = key.key();
    return Held(key) == Qt::AltModifier
           && ((code >= Qt::Key_A && code <= Qt::Key_Z)
               || (code >= Qt::Key_0 && code <= Qt::Key_9));
}

bool IsCloseChild(const QKeyEvent& key)
{
    return Held(key) == Qt::ControlModifier && key.key() == Qt::Key_F4;
}

} // namespace

TChildWindowKeys::TChildWindowKeys(QWidget& frame, QMdiArea& mdi)
    : QObject(&frame)
    , m_frame(frame)
    , m_mdi(mdi)
{
    setObjectName(QStringLiteral("ChildWindowKeys"));
    // A key goes to the focused control before the frame, and the shortcuts are tried before
    // both: only the application sees it first.
    qApp->installEventFilter(this);
}

TChildWindowKeys::EKeyUse TChildWindowKeys::UseOf(QObject* receiver, const QKeyEvent& key) const
{
    const auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget == nullptr || widget->window() != &m_frame) {
        return EKeyUse::None;
    }
    QMdiSubWindow* sub = m_mdi.activeSubWindow();
    if (sub == nullptr) {
        return EKeyUse::None;
    }
    if (IsCloseChild(key)) {
        return EKeyUse::CloseChild;
    }
    if (IsAltLetter(key) && sub->widget() != nullptr
        && WindowCarriesLetter(*sub->widget(), key.key())) {
        return EKeyUse::Letter;
    }
    return EKeyUse::None;
}

bool TChildWindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const EKeyUse use = UseOf(watched, *key);
    if (use == EKeyUse::None) {
        return false;
    }
    event->accept();
    if (type == QEvent::ShortcutOverride) {
        // Taken as a typed key, so no shortcut (a menu title, the desktop's close) has it;
        // the key press follows, and is used here before the focused control sees it.
        return true;
    }
    QMdiSubWindow* sub = m_mdi.activeSubWindow();
    if (use == EKeyUse::CloseChild) {
        sub->close();
    } else {
        PressLetter(*sub->widget(), key->key());
    }
    return true;
}
