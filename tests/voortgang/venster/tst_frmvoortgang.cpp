#include "Bron.h"
#include "OefenStart.h"
#include "OpslagKit.h"
#include "PdfKit.h"
#include "Poortvraag.h"
#include "Soort.h"
#include "Staafgrafiek.h"
#include "TestDoubles.h"
#include "frmVoortgang.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

// The parents' view, rendered offscreen from seeded records: who is listed, what the bars show in
// pixels, the period, the sentences, a child who stopped, two years of play, and wiping a child.
class TstFrmVoortgang : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void grafiekInPixels();
    void labelsLopenNietInElkaar_data();
    void labelsLopenNietInElkaar();
    void tekstenBovenParen_data();
    void tekstenBovenParen();
    void klasOpDrieSchermen_data();
    void klasOpDrieSchermen();
    void maandVanTweeKinderen();
    void perioden();
    void gestoptKind();
    void tweeJaar();
    void wissen();
    void enterWistNiet();
    void klasWeg();
    void legeVoortgang();
    void beschadigdeVoortgang();
    void toetsenbordEnPlaats();
    void afdrukken();
    void opslaanAlsCsv_data();
    void opslaanAlsCsv();
    void schattingInWoorden_data();
    void schattingInWoorden();
    void schattingVanHetModel();

private:
    QString kopie(QTemporaryDir& map) const;
    QTemporaryDir map_;
    QString pad_;
    const QDate vandaag_{2024, 4, 15};
};

namespace {
QString tekst(const QWidget& v, const char* naam)
{
    return v.findChild<QLabel*>(QLatin1String(naam))->text();
}

qint64 om(QDate d, int uur = 16)
{
    return QDateTime(d, QTime(uur, 0)).toMSecsSinceEpoch();
}

// The labels a chart writes lie apart and inside it.
bool losVanElkaar(const Staafgrafiek& g)
{
    const QList<int> getoond = g.getoondeLabels();
    for (int k = 0; k < getoond.size(); ++k) {
        const QRect r = g.labelRect(getoond.at(k));
        if (!g.rect().contains(r))
            return false;
        if (k > 0 && r.intersects(g.labelRect(getoond.at(k - 1)).adjusted(0, 0, 2, 0)))
            return false;
    }
    return !getoond.isEmpty();
}

// The texts over the bars of a chart of pairs: each inside the chart, over no bar of the other series
// and no other text, and drawn there; `magZonder(i, r)`: bar i of series r may leave its text to the
// tool tip. Why not, or empty.
QString tekstenVanParen(Staafgrafiek& g, const std::function<bool(int, int)>& magZonder)
{
    const QImage beeld = g.grab().toImage();
    QList<QRect> teksten;
    for (int r = 0; r < g.reeksen().size(); ++r)
        for (int i = 0; i < g.labels().size(); ++i) {
            if (g.reeksen().at(r).staven.at(i).tekst.isEmpty())
                continue;
            const QRect t = g.tekstRect(i, r);
            const QString waar = g.labels().at(i) + QLatin1Char(' ') + g.reeksen().at(r).naam;
            if (t.isEmpty()) {
                if (!magZonder(i, r))
                    return waar + QStringLiteral(" has no text");
                continue;
            }
            if (!g.rect().contains(t))
                return waar + QStringLiteral(" reaches out of the chart");
            for (int andere = 0; andere < g.reeksen().size(); ++andere)
                if (andere != r && t.intersects(g.staafRect(i, andere)))
                    return waar + QStringLiteral(" lies over a bar");
            for (const QRect& t2 : teksten)
                if (t.intersects(t2))
                    return waar + QStringLiteral(" lies over another text");
            teksten << t;
            int inkt = 0;
            for (int y = t.top(); y <= t.bottom(); ++y)
                for (int x = t.left(); x <= t.right(); ++x)
                    inkt += qGray(beeld.pixel(x, y)) < 120;
            if (inkt <= 10)
                return waar + QStringLiteral(" is blank");
        }
    return {};
}

// A class of 25 without a server: sums of three, four and five digits, so every kind of column,
// and the widest cells side by side ("100 % · 324", "te weinig · 6"). Each child's own figures
// are ANNA's of the seeded record.
class KlasZonderServer final : public Lezer {
public:
    explicit KlasZonderServer(const QString& pad) : eigen_(pad) {}
    Lijst kinderen(Tijdvakken::Periode p, QDate vandaag) override
    {
        Lijst l;
        l.periode = p;
        l.metCijfers = true;
        for (int i = 0; i < 25; ++i) {
            Overzicht::Kind k;
            k.speler = i ? QStringLiteral("KIND %1").arg(i) : QStringLiteral("ANNA");
            k.laatstGespeeld = vandaag.addDays(-3 * (i % 10));
            k.sommen = 100 + i;
            for (Overzicht::Telling& t : k.soort.per) {
                t.aantal = i % 5 == 4 ? 6 : 300 + i;
                t.goed = i % 2 ? t.aantal : t.aantal * 3 / 4;
            }
            l.kinderen << k;
        }
        return l;
    }
    Overzicht kind(const QString& speler, Tijdvakken::Periode p, QDate vandaag) override
    {
        Overzicht o = eigen_.kind(QStringLiteral("ANNA"), p, vandaag);
        o.speler = speler;
        o.schatting = Schatting(); // the class keeps no model
        return o;
    }
    CsvExport::Uitkomst bewaar(const QString&, const QString&, CsvExport::Inhoud, const ::Periode&) override
    {
        return {};
    }

private:
    EigenLezer eigen_;
};

// Whether every line of `tekst` fits `breedte` with the room the style keeps beside it.
bool past(const QWidget& w, const QString& tekst, int breedte, int marge)
{
    for (const QString& regel : tekst.split(QLatin1Char('\n')))
        if (w.fontMetrics().horizontalAdvance(regel) + 2 * marge > breedte)
            return false;
    return true;
}
} // namespace

void TstFrmVoortgang::initTestCase()
{
    pad_ = map_.filePath(QStringLiteral("voortgang.sqlite"));
    OpslagKit::zaai(pad_, vandaag_);
}

QString TstFrmVoortgang::kopie(QTemporaryDir& map) const
{
    const QString pad = map.filePath(QStringLiteral("voortgang.sqlite"));
    return QFile::copy(pad_, pad) ? pad : QString();
}

void TstFrmVoortgang::grafiekInPixels()
{
    Staafgrafiek g(QStringLiteral("Proef"));
    g.resize(300, 200);
    const QColor teal(0, 128, 128), achtergrond(255, 255, 192);
    g.zet({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
          {{QStringLiteral("goed"),
            teal,
            {{80, QStringLiteral("80 %\n41")}, {40, {}}, {0, QStringLiteral("te weinig\n3"), true}}}},
          100, QStringLiteral(" %"));
    const QImage beeld = g.grab().toImage();
    const QRect a = g.staafRect(0), b = g.staafRect(1);
    QVERIFY(a.height() > 0);
    QVERIFY(qAbs(2 * b.height() - a.height()) <= 1); // 40 against 80
    QCOMPARE(a.bottom(), b.bottom());
    QCOMPARE(g.staafRect(2).height(), 0); // too few answers: no bar at all
    QCOMPARE(beeld.pixelColor(b.center().x(), b.bottom()), teal);
    QCOMPARE(beeld.pixelColor(b.center().x(), b.top()), teal);
    QCOMPARE(beeld.pixelColor(a.left() + 1, a.top() + 1), teal);
    QCOMPARE(beeld.pixelColor(g.staafRect(2).center().x(), a.bottom() - 2), achtergrond);
    // The figure and its count stand above the bar, in the navy of the text.
    int marine = 0;
    for (int y = a.top() - 30; y < a.top(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            marine += beeld.pixelColor(x, y) == QColor(0, 0, 128);
    QVERIFY(marine > 10);
    QCOMPARE(g.accessibleDescription(), QStringLiteral("a: 80 % 41; b: 40 %; c: te weinig 3"));
}

void TstFrmVoortgang::labelsLopenNietInElkaar_data()
{
    QTest::addColumn<int>("breedte");
    QTest::addColumn<int>("aantal");
    QTest::addColumn<int>("stap");
    for (int breedte : {300, 560, 900})
        for (int aantal : {7, 30, 53})
            for (int stap : {1, 7, 30})
                QTest::addRow("%d px, %d labels, %d dagen", breedte, aantal, stap) << breedte << aantal << stap;
}

void TstFrmVoortgang::labelsLopenNietInElkaar()
{
    QFETCH(int, breedte);
    QFETCH(int, aantal);
    QFETCH(int, stap);
    Staafgrafiek g(QStringLiteral("Proef"));
    g.resize(breedte, 220);
    QStringList labels;
    QList<Staafgrafiek::Staaf> staven;
    for (int i = 0; i < aantal; ++i) {
        labels << Tijdvakken::datum(QDate(2024, 12, 1).addDays(i * stap), true);
        staven.append({double(i % 7), QString::number(i % 7)});
    }
    g.zet(labels, {{QStringLiteral("a"), Qt::blue, staven}, {QStringLiteral("b"), Qt::red, staven}});
    QVERIFY(losVanElkaar(g));
}

void TstFrmVoortgang::tekstenBovenParen_data()
{
    QTest::addColumn<QSize>("grootte");
    QTest::addColumn<bool>("alle");
    // The week chart of the view on 1366 x 768, on 1920 x 1080 and on 2560 x 1440 (short), a narrow
    // one, and one too narrow for "100 %" above a bar.
    QTest::newRow("1366 x 768") << QSize(495, 245) << true;
    QTest::newRow("1920 x 1080") << QSize(560, 210) << true;
    QTest::newRow("2560 x 1440") << QSize(430, 130) << true;
    QTest::newRow("smal") << QSize(260, 200) << false;
    QTest::newRow("te smal") << QSize(170, 200) << false;
}

// Every share of a pair has its count above its bar, a full one too, as long as it fits the pair's
// part of the chart; no text runs into another bar or text. "te weinig" low beside a tall bar stands
// a word a line.
void TstFrmVoortgang::tekstenBovenParen()
{
    QFETCH(QSize, grootte);
    QFETCH(bool, alle);
    Staafgrafiek g(QStringLiteral("In één keer goed per week"));
    g.resize(grootte);
    const auto s = [](int procent, int n) {
        return Staafgrafiek::Staaf{double(procent), QStringLiteral("%1 %\n%2").arg(procent).arg(n), false};
    };
    const Staafgrafiek::Staaf weinig{0, QStringLiteral("te weinig\n3"), true};
    g.zet({QStringLiteral("19 nov."), QStringLiteral("23 nov."), QStringLiteral("30 nov."), QStringLiteral("7 dec."),
           QStringLiteral("14 dec.")},
          {{QStringLiteral("zonder onthouden"),
            QColor(0, 128, 128),
            {s(88, 42), s(100, 49), s(93, 44), s(100, 40), s(52, 23)}},
           {QStringLiteral("met onthouden"),
            QColor(230, 140, 0),
            {s(33, 12), s(58, 12), weinig, s(100, 11), s(100, 10)}}},
          100, QStringLiteral(" %"));
    const QString fout = tekstenVanParen(g, [alle](int, int) { return !alle; });
    QVERIFY2(fout.isEmpty(), qPrintable(fout));
}

void TstFrmVoortgang::klasOpDrieSchermen_data()
{
    QTest::addColumn<QSize>("venster");
    // The view as it opens on each screen, in the program's pixels (2560 x 1440 is drawn at 2.25).
    QTest::newRow("1366 x 768") << QSize(1240, 720);
    QTest::newRow("1920 x 1080") << QSize(1240, 672);
    QTest::newRow("2560 x 1440") << QSize(1122, 592);
}

// The teacher's view of a class of 25: every column of the table in sight, none cut, no scroll bar
// across; and the chosen child's week chart writes the share and count of every bar, both series.
void TstFrmVoortgang::klasOpDrieSchermen()
{
    QFETCH(QSize, venster);
    frmVoortgang v(pad_, vandaag_, Bron::klas(std::make_unique<KlasZonderServer>(pad_)));
    v.resize(venster);
    v.show();
    QTRY_VERIFY(v.vanKlas());
    QTRY_COMPARE(v.overzicht().speler, QStringLiteral("ANNA"));
    QApplication::processEvents();
    auto* tabel = v.findChild<QTreeWidget*>(QStringLiteral("tblKlas"));
    QVERIFY(tabel->isVisible());
    QCOMPARE(tabel->topLevelItemCount(), 25);
    QCOMPARE(tabel->horizontalScrollBar()->maximum(), 0);
    QHeaderView* kop = tabel->header();
    const int marge = tabel->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tabel) + 1;
    for (int k = 0; k < tabel->columnCount(); ++k) {
        const QString naam = tabel->headerItem()->text(k);
        QVERIFY2(!tabel->isColumnHidden(k), qPrintable(naam));
        QVERIFY2(kop->sectionViewportPosition(k) + kop->sectionSize(k) <= tabel->viewport()->width(),
                 qPrintable(naam + QStringLiteral(" lies out of sight")));
        QVERIFY2(kop->sectionSize(k) >= kop->sectionSizeHint(k), qPrintable(naam + QStringLiteral(" is cut")));
        for (int i = 0; i < tabel->topLevelItemCount(); ++i) {
            const QString cel = tabel->topLevelItem(i)->text(k);
            QVERIFY2(past(*tabel, cel, kop->sectionSize(k), marge), qPrintable(naam + QStringLiteral(": ") + cel));
        }
    }
    auto* week = v.findChild<Staafgrafiek*>(QStringLiteral("grfVoortgang"));
    QVERIFY(week->isVisible());
    QCOMPARE(week->reeksen().size(), 2);
    QVERIFY(week->labels().size() >= 5);
    const QString fout = tekstenVanParen(*week, [](int, int) { return false; });
    QVERIFY2(fout.isEmpty(), qPrintable(fout));
}

void TstFrmVoortgang::maandVanTweeKinderen()
{
    frmVoortgang v(pad_, vandaag_);
    v.show();
    QCOMPARE(v.windowTitle(), QStringLiteral("VOORTGANG BIJ REKEN-UIL"));
    auto* lijst = v.findChild<QListWidget*>(QStringLiteral("lstKinderen"));
    QCOMPARE(lijst->count(), 2);
    QCOMPARE(lijst->item(0)->text(), QStringLiteral("ANNA")); // played today
    QCOMPARE(lijst->item(0)->toolTip(), QStringLiteral("Laatst gespeeld op 15 april 2024."));
    QCOMPARE(v.gekozen(), QStringLiteral("ANNA"));
    QCOMPARE(v.periode(), Tijdvakken::Periode::DertigDagen);
    const Overzicht& o = v.overzicht();
    QCOMPARE(o.van, vandaag_.addDays(-29));
    QCOMPARE(o.sommenIndeling.per, QStringLiteral("per dag"));
    // Counted by the record between local midnights: the same as each row put in its own day.
    QList<int> perDag(30, 0);
    for (const QString& t : OpslagKit::lees(pad_, QStringLiteral("SELECT tijd FROM som WHERE speler = 'ANNA'")))
        if (const qint64 d = o.van.daysTo(QDateTime::fromMSecsSinceEpoch(t.toLongLong()).date()); d >= 0 && d < 30)
            ++perDag[d];
    QCOMPARE(o.sommenPer, perDag);
    QCOMPARE(o.sommenPer.last(), 7);
    QCOMPARE(o.sommenPer.at(29 - 3), 0); // a day without play
    // The first answers of each kind, and the forgotten carries, as another tool reads them.
    Overzicht::Soorten soort;
    int vergeten = 0, fouten = 0;
    for (const QString& r :
         OpslagKit::lees(pad_, QStringLiteral("SELECT gegeven, juist, onthouden_in, goed, kolom, eerste FROM antwoord"
                                              " WHERE speler = 'ANNA'"))) {
        const QStringList w = r.split(QLatin1Char('|'));
        if (w.at(5) == QLatin1String("1"))
            soort.tel(w.at(2).toInt(), w.at(4).toInt(), {1, w.at(3).toInt()});
        if (w.at(2) == QLatin1String("1") && w.at(3) == QLatin1String("0")) {
            ++fouten;
            vergeten += Overzicht::onthoudenVergeten(w.at(0).toInt(), w.at(1).toInt(), true);
        }
    }
    // The weeks together hold the period's answers, each once.
    Overzicht::Soorten weken;
    for (const Overzicht::Soorten& w : o.voortgangPer)
        for (int s = 0; s < Overzicht::soorten; ++s)
            weken.per[s] += w.per.at(s);
    for (int s = 0; s < Overzicht::soorten; ++s) {
        QCOMPARE(o.soort.per.at(s).goed, soort.per.at(s).goed);
        QCOMPARE(o.soort.per.at(s).aantal, soort.per.at(s).aantal);
        QCOMPARE(weken.per.at(s).aantal, soort.per.at(s).aantal);
        QCOMPARE(weken.per.at(s).goed, soort.per.at(s).goed);
    }
    QCOMPARE(o.foutenMetOnthouden, fouten);
    QCOMPARE(o.vergeten, vergeten);
    const Overzicht::Telling met = o.soort.metOnthouden();
    QVERIFY(met.procent() >= 55 && met.procent() <= 65);
    QCOMPARE(tekst(v, "lblZin"), QStringLiteral("In de laatste 30 dagen gaan de kolommen met onthouden nog moeilijk: "
                                                "%1 van de %2 cijfers in één keer goed (%3 %).")
                                     .arg(met.goed)
                                     .arg(met.aantal)
                                     .arg(met.procent()));
    QVERIFY(tekst(v, "lblAdvies").startsWith(QStringLiteral("Volgende stap: samen sommen met onthouden oefenen")));
    QVERIFY(
        tekst(v, "lblLaatst").startsWith(QStringLiteral("Laatst gespeeld op 15 april 2024. De laatste 30 dagen: ")));
    // The sentence is news to work on, not a fault: never red.
    QCOMPARE(v.findChild<QLabel*>(QStringLiteral("lblZin"))->palette().color(QPalette::WindowText), QColor(0, 0, 128));

    // The bars of the kinds: their lengths follow the shares, the count stands beside each.
    auto* soorten = v.findChild<Staafgrafiek*>(QStringLiteral("grfSoorten"));
    QCOMPARE(soorten->labels().mid(0, 2), (QStringList{"zonder onthouden", "met onthouden"}));
    QCOMPARE(soorten->reeksen().at(0).staven.at(1).tekst,
             QStringLiteral("%1 %\n%2").arg(met.procent()).arg(met.aantal));
    const QImage beeld = soorten->grab().toImage();
    const QRect zonder = soorten->staafRect(0), metRect = soorten->staafRect(1);
    QVERIFY(zonder.width() > metRect.width());
    QCOMPARE(beeld.pixelColor(metRect.center()), QColor(0, 128, 128));
    QCOMPARE(beeld.pixelColor(metRect.right() + 2, metRect.top()), QColor(255, 255, 192));
    // Progress by the week: six weeks touch the last 30 days (from Sunday 17 March), two series.
    auto* voortgang = v.findChild<Staafgrafiek*>(QStringLiteral("grfVoortgang"));
    QCOMPARE(voortgang->labels(), (QStringList{"17 mrt.", "18 mrt.", "25 mrt.", "1 apr.", "8 apr.", "15 apr."}));
    QCOMPARE(voortgang->reeksen().size(), 2);
    QCOMPARE(voortgang->accessibleName(), QStringLiteral("In één keer goed per week, de laatste 30 dagen"));
    if (qEnvironmentVariableIsSet("VOORTGANG_PNG"))
        v.grab().save(qEnvironmentVariable("VOORTGANG_PNG"));

    // Down the list by keyboard: BOB's own figures.
    lijst->setFocus();
    QTest::keyClick(lijst, Qt::Key_Down);
    QCOMPARE(v.gekozen(), QStringLiteral("BOB"));
    QCOMPARE(v.overzicht().sommenPer.last(), 0);
}

void TstFrmVoortgang::perioden()
{
    frmVoortgang v(pad_, vandaag_);
    int alles = 0;
    for (Tijdvakken::Periode p : Tijdvakken::perioden) {
        v.zetPeriode(p);
        QCOMPARE(v.overzicht().periode, p);
        QCOMPARE(v.gekozen(), QStringLiteral("ANNA"));
        // Every chart and the sentence name the period.
        const QString naam = Tijdvakken::naam(p);
        for (const char* g : {"grfSommen", "grfSoorten", "grfVoortgang"})
            QVERIFY2(v.findChild<Staafgrafiek*>(QLatin1String(g))->accessibleName().contains(naam), g);
        QVERIFY(
            tekst(v, "lblZin").startsWith(Tijdvakken::wanneer(p).left(1).toUpper() + Tijdvakken::wanneer(p).mid(1)));
        if (p == Tijdvakken::Periode::Alles)
            alles = v.overzicht().sommen;
    }
    v.zetPeriode(Tijdvakken::Periode::DezeWeek); // a Monday: today alone
    QCOMPARE(v.overzicht().sommenPer, QList<int>{7});
    QCOMPARE(alles,
             OpslagKit::lees(pad_, QStringLiteral("SELECT COUNT(*) FROM som WHERE speler = 'ANNA'")).value(0).toInt());
}

void TstFrmVoortgang::gestoptKind()
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("voortgang.sqlite"));
    const QDate laatst = vandaag_.addDays(-61);
    {
        Schrijver s(pad);
        for (int k = 0; k < 40; ++k)
            s.antwoord(
                OpslagKit::antwoord(QStringLiteral("LIES"), om(laatst) + k * 1000, k % 4 + 1, k % 5 != 0, k % 2));
        s.som(OpgelosteSom{om(laatst) + 50000, QStringLiteral("LIES"), 4, 4, 0, 20000});
    }
    frmVoortgang v(pad, vandaag_);
    v.show();
    QCOMPARE(tekst(v, "lblZin"), QStringLiteral("LIES heeft in de laatste 30 dagen niet gespeeld. Laatst gespeeld op "
                                                "14 februari 2024."));
    QVERIFY(!tekst(v, "lblAdvies").isEmpty());
    QVERIFY(!tekst(v, "lblVergeten").contains(QStringLiteral("nog geen")));
    v.zetPeriode(Tijdvakken::Periode::Schooljaar);
    QCOMPARE(v.overzicht().antwoorden, 40);
    QCOMPARE(v.overzicht().sommen, 1);
    QVERIFY(tekst(v, "lblZin").startsWith(QStringLiteral("Dit schooljaar ")));
}

void TstFrmVoortgang::tweeJaar()
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("voortgang.sqlite"));
    {
        Schrijver s(pad);
        for (QDate d = vandaag_.addYears(-2); d <= vandaag_; d = d.addDays(3))
            for (int k = 0; k < 8; ++k)
                s.antwoord(OpslagKit::antwoord(QStringLiteral("NOOR"), om(d) + k * 1000, k % 4 + 1,
                                               (k + d.day()) % 6 != 0, k % 2));
    }
    frmVoortgang v(pad, vandaag_);
    v.zetPeriode(Tijdvakken::Periode::Alles);
    const Overzicht& o = v.overzicht();
    QCOMPARE(o.van, vandaag_.addYears(-2));
    QCOMPARE(o.sommenIndeling.per, QStringLiteral("per maand"));
    QCOMPARE(o.sommenIndeling.aantal(), 25);
    QCOMPARE(o.weekIndeling.labels.first(), QStringLiteral("apr. 2022"));
    int antwoorden = 0;
    for (const Overzicht::Soorten& m : o.voortgangPer)
        antwoorden += m.zonderOnthouden().aantal + m.metOnthouden().aantal;
    QCOMPARE(antwoorden, o.antwoorden);
    // At the sizes of a small and a large screen, no label runs into the next.
    for (const QSize maat : {QSize(1366 - 16, 768 - 48), QSize(1920 - 16, 1080 - 48)}) {
        v.resize(maat);
        v.show();
        QCoreApplication::processEvents();
        for (const char* g : {"grfSommen", "grfVoortgang", "grfSoorten"})
            QVERIFY2(losVanElkaar(*v.findChild<Staafgrafiek*>(QLatin1String(g))), g);
    }
}

void TstFrmVoortgang::wissen()
{
    QTemporaryDir map;
    const QString pad = kopie(map);
    frmVoortgang v(pad, vandaag_, nullptr, KlasInstelling{});
    QStringList vragen;
    bool antwoord = false;
    v.bevestig = [&](const QString& vraag) {
        vragen << vraag;
        return antwoord;
    };
    // Every wipe asks the adults' question first, a new number each time (560, 340, 560 again); a
    // wrong answer asks nothing more and wipes nothing.
    EventLog log;
    ScriptedDialogs dialogs(log);
    dialogs.answers = {QStringLiteral("123"), QStringLiteral("340"), QStringLiteral("560")};
    SequenceRandom random;
    random.values = {0.5, 0.25};
    Poortvraag poortvraag;
    v.poort = [&] { return poortvraag.vraag(dialogs, random, &v); };
    v.findChild<QPushButton*>(QStringLiteral("cmdWissen"))->click();
    QCOMPARE(dialogs.prompts.size(), 1);
    QVERIFY(vragen.isEmpty());
    QCOMPARE(OpslagKit::lees(pad, QStringLiteral("SELECT COUNT(DISTINCT speler) FROM antwoord")), QStringList{"2"});
    v.findChild<QPushButton*>(QStringLiteral("cmdWissen"))->click();
    QCOMPARE(dialogs.prompts.size(), 2);
    QCOMPARE(vragen.size(), 1);
    QVERIFY(vragen.at(0).contains(QStringLiteral("ANNA op deze computer")));
    QVERIFY(!vragen.at(0).contains(QStringLiteral("klasdatabase")));                // none set up
    QCOMPARE(v.findChild<QListWidget*>(QStringLiteral("lstKinderen"))->count(), 2); // not confirmed
    const QString antwoorden =
        OpslagKit::lees(pad, QStringLiteral("SELECT COUNT(*) FROM antwoord WHERE speler = 'ANNA'")).value(0);
    const QString sommen =
        OpslagKit::lees(pad, QStringLiteral("SELECT COUNT(*) FROM som WHERE speler = 'ANNA'")).value(0);
    antwoord = true;
    v.findChild<QPushButton*>(QStringLiteral("cmdWissen"))->click();
    QCOMPARE(dialogs.prompts.size(), 3);
    QCOMPARE(v.gekozen(), QStringLiteral("BOB"));
    QCOMPARE(v.findChild<QListWidget*>(QStringLiteral("lstKinderen"))->count(), 1);
    QCOMPARE(tekst(v, "lblStatus"),
             QStringLiteral("Gewist van deze computer: %1 antwoorden en %2 sommen van ANNA.").arg(antwoorden, sommen));
    for (const char* tabel : {"antwoord", "som"})
        QCOMPARE(OpslagKit::lees(pad, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE speler = 'ANNA'").arg(tabel)),
                 QStringList{"0"});
    // Nothing of hers is left in the file's bytes either.
    QFile f(pad);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().contains("ANNA"));
}

// The question itself, as a parent meets it: Enter and Escape answer "Nee".
void TstFrmVoortgang::enterWistNiet()
{
    QTemporaryDir map;
    const QString pad = kopie(map);
    frmVoortgang v(pad, vandaag_, nullptr, KlasInstelling{});
    v.show();
    for (Qt::Key toets : {Qt::Key_Return, Qt::Key_Escape}) {
        QString standaard;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            standaard = box->defaultButton()->text();
            QTest::keyClick(box, toets);
        });
        v.findChild<QPushButton*>(QStringLiteral("cmdWissen"))->click();
        QCOMPARE(standaard, QStringLiteral("Nee"));
        QCOMPARE(OpslagKit::lees(pad, QStringLiteral("SELECT COUNT(DISTINCT speler) FROM antwoord")), QStringList{"2"});
    }
}

// A class database that does not answer: the view opens at once with this computer's record, says
// it is asking, and then says in one sentence what waits here.
void TstFrmVoortgang::klasWeg()
{
    QTemporaryDir map;
    const QString pad = kopie(map);
    {
        Opslag opslag(pad);
        QCOMPARE(opslag.open(Opslag::Modus::Schrijven), Opslag::Staat::Ok);
        QSqlQuery(opslag.db())
            .exec(QStringLiteral("UPDATE antwoord SET verzonden = 1 WHERE tijd < %1")
                      .arg(QDateTime(vandaag_, QTime(12, 0)).toMSecsSinceEpoch()));
    }
    const QString wachtend =
        OpslagKit::lees(pad, QStringLiteral("SELECT COUNT(*) FROM antwoord WHERE verzonden = 0")).value(0);
    frmVoortgang v(pad, vandaag_, nullptr,
                   KlasInstelling{QStringLiteral("host=%1/weg dbname=klas").arg(map.path()), {}});
    QCOMPARE(tekst(v, "lblBron"), QStringLiteral("De klasgegevens worden opgehaald…"));
    QCOMPARE(v.gekozen(), QStringLiteral("ANNA"));
    QVERIFY(!v.vanKlas());
    QTRY_VERIFY_WITH_TIMEOUT(tekst(v, "lblBron").startsWith(QStringLiteral("De klasdatabase is nu niet bereikbaar.")),
                             10000);
    const QString bron = tekst(v, "lblBron");
    QVERIFY2(bron.contains(QStringLiteral("Er wachten %1 antwoorden op deze computer").arg(wachtend)),
             qPrintable(bron));
    QVERIFY2(bron.contains(QStringLiteral("De antwoorden tot 14 april 2024 om ")), qPrintable(bron));
    QVERIFY2(!bron.contains(QStringLiteral("socket")) && !bron.contains(map.path()), qPrintable(bron));
    QVERIFY(!v.vanKlas());
    QCOMPARE(v.findChild<QListWidget*>(QStringLiteral("lstKinderen"))->count(), 2);
    // Wiping here says what it leaves on the server.
    QString vraag;
    v.bevestig = [&](const QString& q) {
        vraag = q;
        return false;
    };
    v.cmdWissen_Click();
    QVERIFY(vraag.contains(QStringLiteral("De klasdatabase houdt haar eigen kopie")));
}

void TstFrmVoortgang::legeVoortgang()
{
    QTemporaryDir map;
    frmVoortgang v(map.filePath(QStringLiteral("voortgang.sqlite")), vandaag_, nullptr, KlasInstelling{});
    v.show();
    QCOMPARE(v.findChild<QListWidget*>(QStringLiteral("lstKinderen"))->count(), 0);
    QCOMPARE(tekst(v, "lblZin"), QStringLiteral("Er is nog niets gespeeld."));
    QVERIFY(!v.findChild<QPushButton*>(QStringLiteral("cmdWissen"))->isEnabled());
    QVERIFY(!v.findChild<QPushButton*>(QStringLiteral("cmdCsv"))->isEnabled());
    v.zetPeriode(Tijdvakken::Periode::Alles);
    QCOMPARE(tekst(v, "lblZin"), QStringLiteral("Er is nog niets gespeeld."));
    QVERIFY(!QFile::exists(map.filePath(QStringLiteral("voortgang.sqlite")))); // looking makes nothing
}

// Reading does not check every page first: a damaged page met by the view's own queries says so.
void TstFrmVoortgang::beschadigdeVoortgang()
{
    const QString kapot = map_.filePath(QStringLiteral("kapot.sqlite"));
    QVERIFY(QFile::copy(pad_, kapot));
    QFile(kapot).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(OpslagKit::beschadig(kapot));
    frmVoortgang v(kapot, vandaag_, nullptr, KlasInstelling{});
    v.show();
    QCOMPARE(v.findChild<QListWidget*>(QStringLiteral("lstKinderen"))->count(), 0);
    QCOMPARE(tekst(v, "lblZin"),
             QStringLiteral("De voortgang kan niet gelezen worden: ") + kapot + QStringLiteral(" is beschadigd"));
}

void TstFrmVoortgang::toetsenbordEnPlaats()
{
    frmVoortgang v(pad_, vandaag_, nullptr, KlasInstelling{});
    v.show();
    QWidget spel;
    const QRect scherm = spel.screen()->availableGeometry();
    v.resize(v.minimumSizeHint());
    spel.setGeometry(scherm.adjusted(60, 40, 0, 0));
    spel.show();
    v.plaatsOver(&spel);
    QVERIFY(spel.frameGeometry().contains(v.frameGeometry()));
    QCOMPARE(v.frameGeometry().center(), spel.frameGeometry().center());
    // From the period to the children by Tab; the list holds the focus when the view opens.
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    QCOMPARE(QApplication::focusWidget(), v.findChild<QListWidget*>(QStringLiteral("lstKinderen")));
    auto* periode = v.findChild<QComboBox*>(QStringLiteral("cboPeriode"));
    periode->setFocus();
    QTest::keyClick(periode, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), v.findChild<QListWidget*>(QStringLiteral("lstKinderen")));
    QTest::keyClick(&v, Qt::Key_Escape);
    QVERIFY(!v.isVisible());
}

// The printed page, read back as text the way a search or a screen reader reads a PDF.
void TstFrmVoortgang::afdrukken()
{
    PDFKIT_VEREIST();
    QTemporaryDir map;
    frmVoortgang v(pad_, vandaag_, nullptr, KlasInstelling{});
    v.zetPeriode(Tijdvakken::Periode::Schooljaar);
    const QString pdf = map.filePath(QStringLiteral("anna.pdf"));
    v.kiesPdf = [&pdf](const QString& voorstel) {
        return voorstel.endsWith(QStringLiteral("voortgang-anna.pdf")) ? pdf : QString();
    };
    v.findChild<QPushButton*>(QStringLiteral("cmdAfdrukken"))->click();
    QCOMPARE(tekst(v, "lblStatus"), QStringLiteral("De pagina van ANNA is bewaard in %1.").arg(pdf));
    QString fout;
    const QString inhoud = PdfKit::tekst(pdf, &fout);
    QVERIFY2(fout.isEmpty(), qPrintable(fout));
    if (qEnvironmentVariableIsSet("VOORTGANG_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("VOORTGANG_PDF"));
    const Overzicht& o = v.overzicht();
    const Overzicht::Telling met = o.soort.metOnthouden();
    for (const QString& moet :
         {QStringLiteral("ANNA"),
          QStringLiteral("Periode: dit schooljaar, van 1 augustus 2023 tot en met 15 april 2024."),
          QStringLiteral("%1 % · %2").arg(met.procent()).arg(met.aantal),
          QStringLiteral("%1 sommen opgelost").arg(o.sommen), QStringLiteral("Volgende stap:"),
          QStringLiteral("zonder onthouden"), QStringLiteral("Gemaakt op ")})
        QVERIFY2(inhoud.contains(moet), qPrintable(moet + QStringLiteral(" not in: ") + inhoud));
    // One A4 page.
    QCOMPARE(PdfKit::paginas(pdf), 1);
}

void TstFrmVoortgang::opslaanAlsCsv_data()
{
    QTest::addColumn<Tijdvakken::Periode>("periode");
    QTest::addColumn<bool>("samenvatting");
    QTest::newRow("samenvatting, alles") << Tijdvakken::Periode::Alles << true;
    QTest::newRow("samenvatting, deze week") << Tijdvakken::Periode::DezeWeek << true;
    QTest::newRow("antwoorden, alles") << Tijdvakken::Periode::Alles << false;
    QTest::newRow("antwoorden, deze week") << Tijdvakken::Periode::DezeWeek << false;
}

// What the file dialog's choice and the period picker say is what the file holds.
void TstFrmVoortgang::opslaanAlsCsv()
{
    QFETCH(Tijdvakken::Periode, periode);
    QFETCH(bool, samenvatting);
    frmVoortgang v(pad_, vandaag_);
    v.zetPeriode(periode);
    const QString csv = map_.filePath(QStringLiteral("%1.csv").arg(QTest::currentDataTag()));
    v.kiesBestand = [&csv, samenvatting](const QString&) {
        return frmVoortgang::CsvKeuze(csv, samenvatting ? CsvExport::Inhoud::Samenvatting : CsvExport::Inhoud::Logboek);
    };
    v.cmdCsv_Click();
    QTRY_VERIFY(tekst(v, "lblStatus").contains(QStringLiteral("bewaard in")));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> regels = f.readAll().split('\n').mid(1, -1);
    const qint64 van = periode == Tijdvakken::Periode::Alles ? std::numeric_limits<qint64>::min()
                                                             : Tijdvakken::begin(Tijdvakken::maandag(vandaag_));
    const QString binnen = QStringLiteral(" WHERE tijd >= %1").arg(van);
    if (samenvatting) {
        // One line per child in the record, also one who did not play in the period, each naming it.
        const QStringList kinderen = OpslagKit::lees(pad_, QStringLiteral("SELECT DISTINCT speler FROM antwoord"));
        QCOMPARE(regels.size() - 1, kinderen.size());
        for (const QByteArray& r : regels.mid(0, kinderen.size()))
            QVERIFY(QString::fromUtf8(r).contains(Tijdvakken::naam(periode)));
    } else {
        // The chosen child's answers in the period, and no one else's.
        const int antwoorden = OpslagKit::lees(pad_, QStringLiteral("SELECT COUNT(*) FROM antwoord") + binnen +
                                                         QStringLiteral(" AND speler = 'ANNA'"))
                                   .value(0)
                                   .toInt();
        QCOMPARE(regels.size() - 1, antwoorden);
        QVERIFY(!f.fileName().isEmpty() && !QByteArray(regels.join()).contains("BOB"));
    }
}

// The words follow the view's own limit of "goed", with "bijna goed" below it and too few answers
// before any word.
void TstFrmVoortgang::schattingInWoorden_data()
{
    QTest::addColumn<double>("kans");
    QTest::addColumn<int>("aantal");
    QTest::addColumn<QString>("woorden");
    QTest::newRow("goed") << 0.80 << 10 << "gaat goed";
    QTest::newRow("net niet goed") << 0.799 << 200 << "gaat bijna goed";
    QTest::newRow("bijna goed") << 0.65 << 10 << "gaat bijna goed";
    QTest::newRow("moeilijk") << 0.649 << 10 << "gaat nog moeilijk";
    QTest::newRow("te weinig") << 0.99 << 9 << "nog te weinig cijfers";
}

void TstFrmVoortgang::schattingInWoorden()
{
    QFETCH(double, kans);
    QFETCH(int, aantal);
    QFETCH(QString, woorden);
    QCOMPARE((Schatting::Vaardigheid{QStringLiteral("onthouden"), kans, aantal}.woorden()), woorden);
}

// What the model learns of a child from her own answers, shown per skill with the answers behind
// it; a record from before the model shows nothing of it.
void TstFrmVoortgang::schattingVanHetModel()
{
    QTemporaryDir map;
    const QString pad = kopie(map);
    {
        Schrijver s(pad);
        s.opMaat(QStringLiteral("ANNA"), true);
        s.opMaat(QStringLiteral("BOB"), false);
        // Share right and first answers per kind, in the order of Soort::index: the carry goes wrong,
        // the right ones spread evenly over each kind's answers.
        const std::array<std::pair<double, int>, Soort::aantal> kind{
            {{0.9, 30}, {0.9, 30}, {0.9, 2}, {0.9, 2}, {0.3, 5}, {0.3, 5}, {0.3, 2}, {0.3, 2}}};
        qint64 t = QDateTime(vandaag_, QTime(18, 0)).toMSecsSinceEpoch();
        for (int herhaal = 0; herhaal < 4; ++herhaal)
            for (int k = 0; k < Soort::aantal; ++k)
                for (int i = 0; i < kind[k].second; ++i) {
                    const double p = kind[k].first;
                    const bool goed = std::floor((i + 1) * p) > std::floor(i * p);
                    Antwoord a = OpslagKit::antwoord(QStringLiteral("ANNA"), ++t, 2, goed, Soort::onthoudenIn(k));
                    a.boven = Soort::boven(k);
                    a.onthoudenUit = Soort::onthoudenUit(k);
                    s.antwoord(a);
                }
    }
    frmVoortgang v(pad, vandaag_, nullptr, KlasInstelling{});
    v.show();
    QCOMPARE(v.gekozen(), QStringLiteral("ANNA"));
    // What the child's own answers teach the model, as the game learns them.
    Schatting verwacht{true, true, {}};
    {
        Opslag opslag(pad);
        QCOMPARE(opslag.open(Opslag::Modus::Lezen), Opslag::Staat::Ok);
        verwacht.per = Schatting::schat(OefenStart::lees(opslag.db(), QStringLiteral("ANNA")).leerling.model);
    }
    QCOMPARE(v.overzicht().schatting.per.size(), 6);
    QCOMPARE(v.overzicht().schatting.per.at(1).kans, verwacht.per.at(1).kans);
    QCOMPARE(tekst(v, "lblSchatting"), verwacht.tekst());
    QVERIFY2(tekst(v, "lblSchatting").contains(QStringLiteral("met onthouden: gaat nog moeilijk")),
             qPrintable(tekst(v, "lblSchatting")));
    if (qEnvironmentVariableIsSet("VOORTGANG_PNG")) {
        v.resize(1366, 768);
        QTest::qWait(50);
        v.grab().save(qEnvironmentVariable("VOORTGANG_PNG"));
    }
    // The other child: his own answers, his own choice, nothing of hers.
    auto* lijst = v.findChild<QListWidget*>(QStringLiteral("lstKinderen"));
    lijst->setFocus();
    QTest::keyClick(lijst, Qt::Key_Down);
    QCOMPARE(v.gekozen(), QStringLiteral("BOB"));
    Schatting bob{true, false, {}};
    {
        Opslag opslag(pad);
        QCOMPARE(opslag.open(Opslag::Modus::Lezen), Opslag::Staat::Ok);
        bob.per = Schatting::schat(OefenStart::lees(opslag.db(), QStringLiteral("BOB")).leerling.model);
    }
    QVERIFY(bob.tekst().startsWith(QStringLiteral("Sommen op maat staat uit. Zo schat het spel in wat lukt:")));
    QCOMPARE(tekst(v, "lblSchatting"), bob.tekst());

    // The same record as a program from before the model left it.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("oud"));
        db.setDatabaseName(pad);
        QVERIFY(db.open());
        for (const char* tabel : {"speler_instelling"})
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(tabel))));
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 4")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("oud"));
    frmVoortgang oud(pad, vandaag_, nullptr, KlasInstelling{});
    oud.show();
    QCOMPARE(oud.gekozen(), QStringLiteral("ANNA"));
    QVERIFY(!oud.overzicht().schatting.bekend);
    QCOMPARE(tekst(oud, "lblSchatting"), QString());
    QVERIFY(tekst(oud, "lblZin").contains(QStringLiteral("met onthouden nog moeilijk")));
}

QTEST_MAIN(TstFrmVoortgang)
#include "tst_frmvoortgang.moc"
