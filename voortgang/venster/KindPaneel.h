#pragma once

#include "Overzicht.h"

#include <QWidget>

class QGridLayout;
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
    // Beside the class's table, whose chosen row holds the figures of each kind of column, the panel
    // leaves that chart out and gives the week chart the whole width under the chart of the days.
    void zetNaastTabel(bool naast);
    // As narrow as the panel may be beside the table: five weeks of two bars, each with its text.
    static constexpr int smalsteNaastTabel = 400;

private:
    QGridLayout* rooster_;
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
