#pragma once

#include "CsvExport.h"
#include "Overzicht.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Reads one record for the views, on the thread that calls it: this computer's store or the class
// database. The view never holds one itself; a `Bron` does.
class Lezer {
public:
    struct Lijst {
        QList<Overzicht::Kind> kinderen;
        Tijdvakken::Periode periode = Tijdvakken::Periode::DertigDagen;
        bool gelezen = true;
        bool metCijfers = false;  // the class's figures per child, not only the names
        QString melding;          // why not read, one Dutch line
        Overzicht::Buiten buiten; // of the whole class (this computer's list reads the names alone)
    };
    virtual ~Lezer() = default;
    virtual Lijst kinderen(Tijdvakken::Periode p, QDate vandaag) = 0;
    virtual Overzicht kind(const QString& speler, Tijdvakken::Periode p, QDate vandaag) = 0;
    // As CSV for a spreadsheet: the summary of every child, or the answers (of one child here, of the
    // whole class from the class database).
    virtual CsvExport::Uitkomst bewaar(const QString& bestand, const QString& speler, CsvExport::Inhoud inhoud,
                                       const ::Periode& periode) = 0;
};

// This computer's store, opened for reading for every question, so that the writer keeps it free.
class EigenLezer final : public Lezer {
public:
    explicit EigenLezer(const QString& pad) : pad_(pad) {}
    Lijst kinderen(Tijdvakken::Periode p, QDate vandaag) override;
    Overzicht kind(const QString& speler, Tijdvakken::Periode p, QDate vandaag) override;
    CsvExport::Uitkomst bewaar(const QString& bestand, const QString& speler, CsvExport::Inhoud inhoud,
                               const ::Periode& periode) override;

    // What still waits here for the class database, and the time of the last answer it has.
    struct Wachtrij {
        int wachtend = 0;
        QDateTime laatstVerstuurd; // invalid when nothing was sent yet
    };
    Wachtrij wachtrij() const;

private:
    QString pad_;
};

// The class database, connected for each read on the thread that asks (a worker's) and closed after
// it: a teacher's view left open holds none of the connections a school's server has.
class KlasLezer final : public Lezer {
public:
    explicit KlasLezer(const QString& verbinding) : verbinding_(verbinding) {}
    ~KlasLezer() override;
    Lijst kinderen(Tijdvakken::Periode p, QDate vandaag) override;
    Overzicht kind(const QString& speler, Tijdvakken::Periode p, QDate vandaag) override;
    CsvExport::Uitkomst bewaar(const QString& bestand, const QString& speler, CsvExport::Inhoud inhoud,
                               const ::Periode& periode) override;

private:
    bool verbonden();
    void sluit();
    QString verbinding_;
    QString naam_; // the connection's name once connected
};
