#pragma once

#include <QAccessible>

#include <functional>

class QWidget;

// What a screen reader needs of a control that is no button of the toolkit (a label that acts on
// a click, a mark of the sum): its role, a name that follows what it shows, and the action that
// does what a click does. Each part left empty keeps what the toolkit gives.
namespace Toegankelijk {
struct Bediening {
    std::function<QAccessible::Role()> rol = {};
    std::function<QString()> naam = {};
    std::function<QString()> beschrijving = {};
    // The Press action: what a click does, offered only while `bruikbaar` says it can be used.
    std::function<void()> doe = {};
    std::function<bool()> bruikbaar = {};
};

// Call while the control is being built: a reader that already knows the control meets it anew.
void zet(QWidget* w, Bediening b);

// A control whose description is a class of its own (a table and its cells): `maak` makes it when
// a reader first asks. Call while the control is being built, as with zet().
void zetEigen(QWidget* w, std::function<QAccessibleInterface*(QWidget*)> maak);
} // namespace Toegankelijk
