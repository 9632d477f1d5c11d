#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>

class QLabel;
class QPainter;
class QTimer;
class QWidget;
class Spel;

// What tells the states of a mark apart besides their colour, so that they read in grey and to a
// colour-blind child as well: a waiting "?" stands in a dashed frame and has a dark outline that
// lifts its bright green off the paper; the mark being answered has a thick frame; after a wrong
// digit a double frame, and the mark shakes for a moment; a digit the child filled in is underlined
// until the sum is solved. The screen paints it all behind its see-through digit labels.
class MarkeringTekening : public QObject {
    Q_OBJECT
public:
    MarkeringTekening(QWidget* scherm, const QList<QLabel*>& markeringen, const Spel& spel);

    void teken(QPainter& p) const;
    // The marks changed in Spel: their texts, colours and shapes follow.
    void werkBij();
    // The child gave the right digit at place i.
    void ingevuld(int i);
    bool isIngevuld(int i) const { return ingevuld_.at(i); }
    // A new sum: no digit of it is the child's yet.
    void wis();
    // A wrong digit at place i: it shakes.
    void schud(int i);
    bool schudt() const { return schudPlaats_ >= 0; }
    QTimer* tmrSchud() const { return tmrSchud_; }
    // Where the shapes of place i lie on the screen, its label and the frame around it.
    QRect vlak(int i) const;

public Q_SLOTS:
    void tmrSchud_Timer();

private:
    QRect plek(int i) const;
    void tekenVraag(QPainter& p, int i) const;

    QWidget* scherm_;
    QList<QLabel*> markeringen_;
    const Spel& spel_;
    QList<bool> ingevuld_;
    QTimer* tmrSchud_;
    int schudPlaats_ = -1;
    int schudStap_ = 0;
    QPoint rust_;
};
