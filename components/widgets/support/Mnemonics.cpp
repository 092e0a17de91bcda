#include "support/Mnemonics.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabBar>

namespace {

// One control that carries the letter, and what the letter does to it.
struct TLetterTarget
{
    enum class EKind
    {
        Button,
        Label,
        Group,
        Tab,
        MenuTitle
    };
    EKind Kind;
    QWidget* Owner; // the widget whose caption carries the letter
    QWidget* Focus; // what takes the focus; null when nothing does
    int Tab = -1;
    QAction* Menu = nullptr;
};

bool Carries(const QString& caption, int key)
{
    const QKeySequence letter = QKeySequence::mnemonic(caption);
    return !letter.isEmpty()
           && letter[0] == QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key));
}

bool Usable(const QWidget* widget)
{
    return widget != nullptr && widget->isVisible() && widget->isEnabled();
}

// A radio button of a group that is not checked is left out of the tab order, but it takes
// the focus that its letter gives.
bool TakesFocus(const QWidget* widget)
{
    return Usable(widget) && widget->focusPolicy() != Qt::NoFocus;
}

bool InTabOrder(const QWidget* widget)
{
    return Usable(widget) && (widget->focusPolicy() & Qt::TabFocus) != 0;
}

// The control a group's letter gives the focus to: its checked radio button, else its first
// control in tab order.
QWidget* FirstControlOf(QGroupBox& group)
{
    QWidget* first = nullptr;
    for (QWidget* w = group.nextInFocusChain(); w != &group && group.isAncestorOf(w);
         w = w->nextInFocusChain()) {
        if (!InTabOrder(w)) {
            continue;
        }
        if (const auto* radio = qobject_cast<QRadioButton*>(w);
            radio != nullptr && radio->isChecked()) {
            return w;
        }
        if (first == nullptr) {
            first = w;
        }
    }
    return first;
}

// Every control of the window that carries the letter, in no particular order.
std::vector<TLetterTarget> TargetsOf(const QWidget& window, int key)
{
    using EKind = TLetterTarget::EKind;
    std::vector<TLetterTarget> targets;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!Usable(w)) {
            continue;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (Carries(button->text(), key)) {
                QWidget* focus = TakesFocus(button) ? button : nullptr;
                targets.push_back({EKind::Button, button, focus});
            }
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (Usable(label->buddy()) && Carries(label->text(), key)) {
                targets.push_back({EKind::Label, label, label->buddy()});
            }
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (Carries(group->title(), key)) {
                QWidget* focus = group->isCheckable() ? group : FirstControlOf(*group);
                targets.push_back({EKind::Group, group, focus});
            }
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isTabEnabled(i) && tabs->isTabVisible(i)
                    && Carries(tabs->tabText(i), key)) {
                    targets.push_back({EKind::Tab, tabs, nullptr, i});
                }
            }
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* action : bar->actions()) {
                if (action->isVisible() && action->isEnabled() && Carries(action->text(), key)) {
                    targets.push_back({EKind::MenuTitle, bar, nullptr, -1, action});
                }
            }
        }
    }
    return targets;
}

// Each widget of the window by its place in the window's tab order.
std::unordered_map<const QWidget*, int> TabPlaces(const QWidget& window)
{
    std::unordered_map<const QWidget*, int> places;
    int place = 0;
    for (QWidget* w = window.nextInFocusChain(); w != &window && w != nullptr;
         w = w->nextInFocusChain()) {
        if (window.isAncestorOf(w) && !places.contains(w)) {
            places.emplace(w, place++);
        }
        if (place > 100000) {
            break; // a chain that never comes back
        }
    }
    return places;
}

void Press(const TLetterTarget& target)
{
    using EKind = TLetterTarget::EKind;
    switch (target.Kind) {
    case EKind::Button: {
        auto* button = static_cast<QAbstractButton*>(target.Owner);
        if (button->isCheckable() && target.Focus != nullptr) {
            button->setFocus(Qt::ShortcutFocusReason);
        }
        button->click();
        break;
    }
    case EKind::Label:
        target.Focus->setFocus(Qt::ShortcutFocusReason);
        if (auto* button = qobject_cast<QAbstractButton*>(target.Focus)) {
            button->click();
        }
        break;
    case EKind::Group: {
        auto* group = static_cast<QGroupBox*>(target.Owner);
        if (group->isCheckable()) {
            group->setChecked(!group->isChecked());
        }
        if (target.Focus != nullptr) {
            target.Focus->setFocus(Qt::ShortcutFocusReason);
        }
        break;
    }
    case EKind::Tab:
        static_cast<QTabBar*>(target.Owner)->setCurrentIndex(target.Tab);
        break;
    case EKind::MenuTitle:
        static_cast<QMenuBar*>(target.Owner)->setActiveAction(target.Menu);
        // Opened by the keyboard: its first item is the one Return chooses.
        if (QMenu* menu = target.Menu->menu()) {
            for (QAction* item : menu->actions()) {
                if (!item->isSeparator() && item->isVisible() && item->isEnabled()) {
                    menu->setActiveAction(item);
                    break;
                }
            }
        }
        break;
    }
}

} // namespace

bool WindowCarriesLetter(const QWidget& window, int key)
{
    return !TargetsOf(window, key).empty();
}

bool PressLetter(QWidget& window, int key)
{
    std::vector<TLetterTarget> targets = TargetsOf(window, key);
    if (targets.empty()) {
        return false;
    }
    window.window()->setAttribute(Qt::WA_KeyboardFocusChange);
    if (targets.size() == 1) {
        Press(targets.front());
        return true;
    }
    // Several: in tab order, the focus goes to the one after the focused control.
    const auto places = TabPlaces(window);
    const auto placeOf = [&places](const QWidget* w) {
        const auto at = places.find(w);
        return at != places.end() ? at->second : -1;
    };
    std::stable_sort(targets.begin(),
                     targets.end(),
                     [&placeOf](const TLetterTarget& a, const TLetterTarget& b) {
                         const QWidget* first = a.Focus != nullptr ? a.Focus : a.Owner;
                         const QWidget* second = b.Focus != nullptr ? b.Focus : b.Owner;
                         return placeOf(first) < placeOf(second);
                     });
    QWidget* focused = QApplication::focusWidget();
    const int focusedPlace = window.isAncestorOf(focused) ? placeOf(focused) : -1;
    std::size_t next = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const QWidget* at = targets[i].Focus != nullptr ? targets[i].Focus : targets[i].Owner;
        if (placeOf(at) > focusedPlace) {
            next = i;
            break;
        }
    }
    const TLetterTarget& target = targets[next];
    if (target.Focus != nullptr) {
        target.Focus->setFocus(Qt::ShortcutFocusReason);
    } else {
        Press(target); // a tab or a menu title: nothing to move the focus to
    }
    return true;
}
