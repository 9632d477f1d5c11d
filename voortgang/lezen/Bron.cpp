#include "Bron.h"

#include "Melding.h"

#include <QThread>

#include <exception>

// The reader and its connection live and die on the thread that reads. Its answers reach the Bron
// through connections, which end when the Bron goes: a late answer finds no one.
class Werker final : public QObject {
    Q_OBJECT
public:
    explicit Werker(std::unique_ptr<Lezer> lezer) : lezer(std::move(lezer)) {}
    std::unique_ptr<Lezer> lezer;
Q_SIGNALS:
    void kinderen(const Lezer::Lijst& lijst);
    void kind(const Overzicht& o);
    void bewaard(const CsvExport::Uitkomst& u, const QString& bestand);
};

namespace {
// A read that fails on the way ends with `mislukt`'s answer, never with the process: the game may be
// running behind the view, and an exception leaving a thread's event loop would end it all.
template <typename Lees, typename Mislukt> auto veilig(Lees lees, Mislukt mislukt) -> decltype(lees())
{
    try {
        return lees();
    } catch (const std::exception& e) {
        meldFout(QStringLiteral("voortgang: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
    }
    return mislukt();
}

const QString nietGelezen = QStringLiteral("De voortgang kan niet gelezen worden: het lezen is afgebroken.");
} // namespace

std::unique_ptr<Bron> Bron::eigen(const QString& pad)
{
    return std::unique_ptr<Bron>(new Bron(std::make_unique<EigenLezer>(pad), false));
}

std::unique_ptr<Bron> Bron::klas(const QString& verbinding)
{
    return klas(std::make_unique<KlasLezer>(verbinding));
}

std::unique_ptr<Bron> Bron::klas(std::unique_ptr<Lezer> lezer)
{
    return std::unique_ptr<Bron>(new Bron(std::move(lezer), true));
}

Bron::Bron(std::unique_ptr<Lezer> lezer, bool eigenDraad)
{
    qRegisterMetaType<Lezer::Lijst>();
    qRegisterMetaType<Overzicht>();
    qRegisterMetaType<CsvExport::Uitkomst>();
    auto* werker = new Werker(std::move(lezer));
    werker_ = werker;
    connect(werker, &Werker::kinderen, this, &Bron::kinderen);
    connect(werker, &Werker::kind, this, &Bron::kind);
    connect(werker, &Werker::bewaard, this, &Bron::bewaard);
    if (!eigenDraad) {
        werker->setParent(this);
        return;
    }
    draad_ = new QThread;
    draad_->setObjectName(QStringLiteral("klasoverzicht"));
    werker->moveToThread(draad_);
    QObject::connect(draad_, &QThread::finished, werker, &QObject::deleteLater);
    QObject::connect(draad_, &QThread::finished, draad_, &QObject::deleteLater);
    draad_->start();
}

Bron::~Bron()
{
    // A thread still waiting on the server ends by itself when its wait is over; the window does
    // not wait for it. Its answers find no one.
    if (draad_)
        draad_->quit();
}

template <typename F> void Bron::doe(F werk)
{
    auto* werker = static_cast<Werker*>(werker_);
    if (!draad_) {
        werk(*werker);
        return;
    }
    QMetaObject::invokeMethod(werker, [werker, werk] { werk(*werker); });
}

void Bron::vraagKinderen(Tijdvakken::Periode p, QDate vandaag)
{
    doe([p, vandaag](Werker& w) {
        Q_EMIT w.kinderen(veilig([&] { return w.lezer->kinderen(p, vandaag); },
                                 [&] {
                                     Lezer::Lijst l;
                                     l.periode = p;
                                     l.gelezen = false;
                                     l.melding = nietGelezen;
                                     return l;
                                 }));
    });
}

void Bron::vraagKind(const QString& speler, Tijdvakken::Periode p, QDate vandaag)
{
    doe([speler, p, vandaag](Werker& w) {
        Q_EMIT w.kind(
            veilig([&] { return w.lezer->kind(speler, p, vandaag); }, [&] { return Overzicht::ongelezen(speler, p); }));
    });
}

void Bron::vraagBewaren(const QString& bestand, const QString& speler, CsvExport::Inhoud inhoud,
                        const ::Periode& periode)
{
    doe([bestand, speler, inhoud, periode](Werker& w) {
        Q_EMIT w.bewaard(veilig([&] { return w.lezer->bewaar(bestand, speler, inhoud, periode); },
                                [] {
                                    CsvExport::Uitkomst u;
                                    u.melding = QStringLiteral("het lezen is afgebroken; er is niets bewaard");
                                    return u;
                                }),
                         bestand);
    });
}

#include "Bron.moc"
