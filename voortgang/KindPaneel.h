#pragma once

#include "Overzicht.h"

#include <QWidget>

class QLabel;
class Staafgrafiek;

// One child's part of the view: the name, the last day played, how it goes and the next step,
// then the charts of the period: sums, each kind of column, and progress by the week; last, on this
// computer, what the model of sums made to measure thinks of each skill.
class KindPaneel : public QWidget {
    Q_OBJECT
public:
    explicit KindPaneel(QWidget* parent = nullptr);
    void toon(const Overzicht& o);
    // No child: only this line where the sentence stands.
    void toonNiets(const QString& melding);

private:
    QLabel* lblKind_;
    QLabel* lblLaatst_;
    QLabel* lblZin_;
    QLabel* lblAdvies_;
    Staafgrafiek* grfSommen_;
    Staafgrafiek* grfSoorten_;
    Staafgrafiek* grfVoortgang_;
    QLabel* lblVergeten_;
    QLabel* lblSchatting_;
};
