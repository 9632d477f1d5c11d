#pragma once

#include "Dialogs.h"

class QDialog;

class QtDialogs final : public Dialogs {
public:
    // Where a box appears: a window of its own, or drawn inside its parent's window. A Wayland
    // compositor places every window itself, and weston puts a dialog beside its parent rather
    // than over it; the game's pointer cage would keep the pointer away from it too.
    enum class Plaats { EigenVenster, InVenster };

    QtDialogs();
    explicit QtDialogs(Plaats plaats) : plaats_(plaats) {}

    QString askText(QWidget* parent, const QString& title, const QString& prompt) override;
    QString askName(QWidget* parent, const QString& title, const QString& prompt, QCompleter* namen) override;
    void message(QWidget* parent, const QString& text, Icon icon = Icon::None, QWidget* over = nullptr) override;
    void feest(QWidget* parent, const QString& text, QWidget* over, QSize knop) override;

private:
    // Runs the box until it is answered; QDialog::Rejected when its window went away first.
    int toon(QDialog* box, QWidget* parent, const QString& title, QWidget* over) const;

    Plaats plaats_;
};
