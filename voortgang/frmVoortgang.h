#pragma once

#include "Overzicht.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class Staafgrafiek;

// The parents' view of the learning record: the children found in it, and for the chosen one the
// sums per day, the share of right first answers per kind of column, the forgotten carries, the
// answer time per week and one sentence about the weakest kind. Reads the record; writes only
// when a child's data is wiped or saved as CSV.
// With a class database, it is the teacher's view: it reads from that server, lists every child of
// the class with its share of right first answers (without and with a carry coming in, sortable by
// either) and saves the whole class as CSV. When the server cannot be reached, it says so and shows
// this computer's own record.
class frmVoortgang : public QWidget {
    Q_OBJECT
public:
    // `klas`: the class database's connection string, empty for none; by default the configuration's.
    explicit frmVoortgang(const QString& opslag, QDate vandaag = QDate::currentDate(), QWidget* parent = nullptr,
                          std::optional<QString> klas = std::nullopt);
    ~frmVoortgang() override;
    // Whether the figures come from the class database.
    bool vanKlas() const { return !klasVerbinding_.isEmpty(); }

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
    void verbindKlas(const QString& verbinding);
    void laadKlas();
    QSqlDatabase bron() const;
    void laadNamen();
    void toon();

    QString opslag_;
    QDate vandaag_;
    Overzicht overzicht_;
    QString klasVerbinding_; // the open connection's name, empty without one
    QListWidget* lstKinderen_;
    QTreeWidget* tblKlas_;
    QLabel* lblKinderen_;
    QLabel* lblBron_;
    QLabel* lblKind_;
    Staafgrafiek* grfSommen_;
    Staafgrafiek* grfSoorten_;
    Staafgrafiek* grfTijd_;
    QLabel* lblVergeten_;
    QLabel* lblZin_;
    QPushButton* cmdCsv_;
    QPushButton* cmdWissen_;
};
