#pragma once

#include "Overzicht.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class Staafgrafiek;

// The parents' view of the learning record: the children found in it, and for the chosen one the
// sums per day, the share of right first answers per kind of column, the forgotten carries, the
// answer time per week and one sentence about the weakest kind. Reads the record; writes only
// when a child's data is wiped or saved as CSV.
class frmVoortgang : public QWidget {
    Q_OBJECT
public:
    explicit frmVoortgang(const QString& opslag, QDate vandaag = QDate::currentDate(), QWidget* parent = nullptr);

    // Asked before wiping (true: go ahead) and for the CSV file (empty: cancelled); tests answer.
    std::function<bool(const QString& vraag)> bevestig;
    std::function<QString(const QString& voorstel)> kiesBestand;

    const Overzicht& overzicht() const { return overzicht_; }
    QString gekozen() const;

public Q_SLOTS:
    void kies(const QString& speler);
    void cmdCsv_Click();
    void cmdWissen_Click();

private:
    void laadNamen();
    void toon();

    QString opslag_;
    QDate vandaag_;
    Overzicht overzicht_;
    QListWidget* lstKinderen_;
    QLabel* lblKind_;
    Staafgrafiek* grfSommen_;
    Staafgrafiek* grfSoorten_;
    Staafgrafiek* grfTijd_;
    QLabel* lblVergeten_;
    QLabel* lblZin_;
    QPushButton* cmdCsv_;
    QPushButton* cmdWissen_;
};
