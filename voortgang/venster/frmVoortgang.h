#pragma once

#include "Bron.h"
#include "CsvExport.h"
#include "KlasInstelling.h"
#include "Overzicht.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <memory>

class KindPaneel;
class KlasTabel;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;

// The parents' view of the learning record: the children found in it, a period to look at, and
// for the chosen one how it goes, what to practise next, and the charts. Reads the record; writes
// only when a child's data is wiped or saved as CSV.
// With a class database, it is the teacher's view: it opens at once with this computer's record,
// says that the class's figures are on their way, and shows the table of the whole class when the
// server answers. A server that does not answer leaves this computer's record, with one line why.
class frmVoortgang : public QWidget {
    Q_OBJECT
public:
    // `klas`: the class database as the settings give it; by default none.
    explicit frmVoortgang(const QString& opslag, QDate vandaag = QDate::currentDate(), QWidget* parent = nullptr,
                          const KlasInstelling& klas = {});
    // The teacher's view of a class read through `klas`, whatever reads it.
    frmVoortgang(const QString& opslag, QDate vandaag, std::unique_ptr<Bron> klas, QWidget* parent = nullptr);
    ~frmVoortgang() override;
    // Whether the figures come from the class database.
    bool vanKlas() const { return bron_->vanKlas(); }

    // Asked before wiping (true: go ahead) and for the CSV file (empty: cancelled); tests answer.
    std::function<bool(const QString& vraag)> bevestig;
    // The adults' question, asked again before a wipe whoever opened the view (true: an adult
    // answered); the opener sets it.
    std::function<bool()> poort;
    // The CSV file and what it holds: a summary with one line per child, or the answers.
    struct CsvKeuze {
        CsvKeuze(const QString& b = QString(), CsvExport::Inhoud i = CsvExport::Inhoud::Logboek) : bestand(b), inhoud(i)
        {
        }
        QString bestand;
        CsvExport::Inhoud inhoud;
    };
    std::function<CsvKeuze(const QString& voorstel)> kiesBestand;
    std::function<QString(const QString& voorstel)> kiesPdf;

    const Overzicht& overzicht() const { return overzicht_; }
    QString gekozen() const;
    Tijdvakken::Periode periode() const;
    void zetPeriode(Tijdvakken::Periode p);
    // Centred over the window it was opened from, and wholly on that window's screen.
    void plaatsOver(const QWidget* venster);

public Q_SLOTS:
    void kies(const QString& speler);
    void cmdCsv_Click();
    void cmdWissen_Click();
    void cmdAfdrukken_Click();

private:
    void bouw();
    void begin(std::unique_ptr<Bron> klas);
    void volg(Bron* bron);
    void toonKinderen(const Lezer::Lijst& lijst);
    void klasAntwoordt(const Lezer::Lijst& lijst);
    void toonKind(const Overzicht& o);
    void vraagKinderen();
    void zegStatus(const QString& zin);
    void zegBuiten(const QString& zin);

    QString opslag_;
    QDate vandaag_;
    bool klasIngesteld_ = false;
    Overzicht overzicht_;
    QString klasBuiten_; // what the class's list left out, said in one line
    QString buiten_;     // that line as the status line shows it now
    std::unique_ptr<Bron> eigen_;
    std::unique_ptr<Bron> klas_; // until it answers, or for good once it has
    Bron* bron_;                 // the one the view shows
    QComboBox* cboPeriode_;
    QLabel* lblKinderen_;
    QListWidget* lstKinderen_;
    KlasTabel* klasTabel_;
    KindPaneel* paneel_;
    QSplitter* splitser_;
    QLabel* lblBron_;
    QLabel* lblStatus_;
    QPushButton* cmdCsv_;
    QPushButton* cmdWissen_;
    QPushButton* cmdAfdrukken_;
};
