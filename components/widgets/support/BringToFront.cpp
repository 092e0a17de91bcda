#include "support/BringToFront.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The control the window's focus goes to: the one it had last, else its first in tab order.
QWidget* FocusTarget(QMdiSubWindow& sub)
{
    QWidget* content = sub.widget();
    if (content == nullptr) {
        return &sub;
    }
    QWidget* last = content->focusWidget();
    if (last != nullptr && last->isVisible() && last->isEnabled()) {
        return last;
    }
    for (QWidget* w = content->nextInFocusChain(); w != content && content->isAncestorOf(w);
         w = w->nextInFocusChain()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0) {
            return w;
        }
    }
    return &sub;
}

QMdiSubWindow* FrameOf(QWidget& window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(&window)) {
        return sub;
    }
    return qobject_cast<QMdiSubWindow*>(window.parentWidget());
}

} // namespace

void BringToFront(QWidget& window)
{
    QMdiSubWindow* sub = FrameOf(window);
    if (sub == nullptr || sub->mdiArea() == nullptr) {
        window.show();
        window.raise();
        window.activateWindow();
        return;
    }
    if (sub->isMinimized()) {
        sub->showNormal();
    } else if (!sub->isVisible()) {
        sub->show();
    }
    if (sub->widget() != nullptr && !sub->widget()->isVisible()) {
        sub->widget()->show();
    }
    sub->raise();
    if (!sub->isActiveWindow()) {
        sub->window()->activateWindow();
    }
    sub->mdiArea()->setActiveSubWindow(sub);
    // The focus goes into the window: the frame activates a child when the focus comes into
    // it, so a focus left on the window active before would take that one back; and the frame
    // of a window restored from an icon keeps the focus on itself.
    const QWidget* content = sub->widget();
    if (content == nullptr || !content->isAncestorOf(QApplication::focusWidget())) {
        FocusTarget(*sub)->setFocus(Qt::OtherFocusReason);
    }
}
