#pragma once

#include "Lezer.h"

#include <QObject>

#include <memory>

class QThread;

// The one record a view reads, whichever it is: questions go in, answers come back by signals.
// This computer's store answers at once, on the caller's thread. The class database answers from
// a thread of its own with its own connection, so that a server that is slow or away never holds
// a window; a question asked meanwhile waits its turn there.
class Bron : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<Bron> eigen(const QString& pad);
    static std::unique_ptr<Bron> klas(const QString& verbinding);
    // A class read through this reader, on a thread of its own like the class database.
    static std::unique_ptr<Bron> klas(std::unique_ptr<Lezer> lezer);
    ~Bron() override;

    bool vanKlas() const { return draad_ != nullptr; }
    void vraagKinderen(Tijdvakken::Periode p, QDate vandaag);
    void vraagKind(const QString& speler, Tijdvakken::Periode p, QDate vandaag);
    void vraagBewaren(const QString& bestand, const QString& speler, CsvExport::Inhoud inhoud,
                      const ::Periode& periode);

Q_SIGNALS:
    void kinderen(const Lezer::Lijst& lijst);
    void kind(const Overzicht& o);
    void bewaard(const CsvExport::Uitkomst& u, const QString& bestand);

private:
    Bron(std::unique_ptr<Lezer> lezer, bool eigenDraad);
    template <typename F> void doe(F werk);

    QObject* werker_; // lives on the thread that reads, and owns the reader there
    QThread* draad_ = nullptr;
};
