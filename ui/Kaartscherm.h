#pragma once

#include <QColor>
#include <QWidget>

class Middenvlak;

// A screen that fills the window with a layout of the game screen's size on a card of its own
// colour: the card stands in the middle of the game's scene, which runs on to the window's edges.
// Its controls are made on `vlak()`.
class Kaartscherm : public QWidget {
    Q_OBJECT
public:
    Kaartscherm(const QString& naam, const QColor& kleur, QWidget* parent = nullptr);

    QWidget* vlak() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Middenvlak* vlak_;
    QColor kleur_;
};
