/*
 * Opens the parents' window on a seeded record and checks its lists, figures and drawn pixels
 * against the record itself. One record is seeded before the first test and shared through pad_;
 * the tests that wipe or damage a record work on a copy, so the shared one stays as seeded.
 * Widgets are found by object name, so renaming one in the form breaks these tests.
 */
#include "OpslagKit.h"
#include "Staafgrafiek.h"
#include "Tijdvakken.h"
#include "frmVoortgang.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The parents' view, rendered offscreen from a seeded record: who is listed, what the bars show in
// pixels, the sentence, and wiping a child.
class TstFrmVoortgang : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void grafiekInPixels();
    void maandVanTweeKinderen();
    void wissen();
    void legeVoortgang();
    void beschadigdeVoortgang();

private:
    QTemporaryDir map_;
    QString pad_;
    // The same fixed day goes to the seeding and to each window, so the figures do not depend on
    // the day the tests run.
    const QDate vandaag_{2024, 4, 15};
};

void TstFrmVoortgang::initTestCase()
{
    pad_ = map_.filePath(QStringLiteral("voortgang.sqlite"));
    OpslagKit::zaai(pad_, vandaag_);
}

void TstFrmVoortgang::grafiekInPixels()
{
    Staafgrafiek g(QStringLiteral("Proef"));
    g.resize(300, 200);
    // Only the first bar gets a text. The second and third have none, which leaves their pixels
    // free of writing and shows what the description falls back on.
    g.zet({{QStringLiteral("a"), 80, QStringLiteral("80 %")},
           {QStringLiteral("b"), 40, QString()},
           {QStringLiteral("c"), 0, QString()}},
          100);
    const QImage beeld = g.grab().toImage();
    const QRect a = g.staafRect(0), b = g.staafRect(1);
    QVERIFY(a.height() > 0);
    // 40 is half of 80, rounded up to a whole pixel: a bar of 101 pixels for a gives (101 + 1) / 2
    // = 51 for b.
    QCOMPARE(b.height(), (a.height() + 1) / 2);
    QCOMPARE(a.bottom(), b.bottom());
    QCOMPARE(g.staafRect(2).height(), 0);
    // Bars in their colour down to the axis; above bar b the background.
    const QColor teal(0, 128, 128), achtergrond(255, 255, 192);
    // QRect::bottom() is the last row inside the rectangle, so this pixel still belongs to the
    // bar.
    QCOMPARE(beeld.pixelColor(b.center().x(), b.bottom()), teal);
    QCOMPARE(beeld.pixelColor(b.center().x(), b.top()), teal);
    QCOMPARE(beeld.pixelColor(b.center().x(), b.top() - 2), achtergrond);
    // Bar a carries a figure that could cover its centre, so a pixel near its corner is taken
    // instead.
    QCOMPARE(beeld.pixelColor(a.left() + 1, a.top() + 1), teal);
    QCOMPARE(beeld.pixelColor(g.staafRect(2).center().x(), a.bottom() - 2), achtergrond);
    // The figure is written in white on the bar.
    bool wit = false;
    // Smoothed letters have mixed shades at their edges, so one pure white pixel in the bar's top
    // 20 rows is enough.
    for (int y = a.top(); y < a.top() + 20; ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            wit = wit || beeld.pixelColor(x, y) == QColor(Qt::white);
    QVERIFY(wit);
    // A bar with a text is described by that text, one without by its bare value: "80 %" against
    // 40 and 0.
    QCOMPARE(g.accessibleDescription(), QStringLiteral("a: 80 %; b: 40; c: 0"));
}

void TstFrmVoortgang::maandVanTweeKinderen()
{
    frmVoortgang v(pad_, vandaag_);
    v.show();
    QCOMPARE(v.windowTitle(), QStringLiteral("VOORTGANG BIJ REKEN-UIL"));
    auto* lijst = v.findChild<QListWidget*>(QStringLiteral("lstKinderen"));
    QCOMPARE(lijst->count(), 2);
    QCOMPARE(lijst->item(0)->text(), QStringLiteral("ANNA")); // played today
    QCOMPARE(v.gekozen(), QStringLiteral("ANNA"));
    const Overzicht& o = v.overzicht();
    QCOMPARE(o.sommenPerDag.size(), 30);
    QCOMPARE(o.sommenPerDag.last(), 7);
    // The last of the 30 entries is today, 15 April, so index 29 - 3 = 26 is 12 April.
    QCOMPARE(o.sommenPerDag.at(29 - 3), 0); // a day without play
    QVERIFY(o.metOnthouden.procent() >= 55 && o.metOnthouden.procent() <= 65);
    QVERIFY(o.zonderOnthouden.procent() >= 85);
    // Strict on both sides: the seed must hold forgotten carries and other mistakes as well, or
    // the comparison further on would prove little.
    QVERIFY(o.vergeten > 0 && o.vergeten < o.foutenMetOnthouden);
    // Counted by the record between local midnights: the same as each row put in its own day and week.
    QList<qint64> sommen;
    for (const QString& t : OpslagKit::lees(pad_, QStringLiteral("SELECT tijd FROM som WHERE speler = 'ANNA'")))
        sommen << t.toLongLong();
    QCOMPARE(o.sommenPerDag, Tijdvakken::perDag(sommen, vandaag_, Overzicht::dagen));
    QList<QPair<qint64, int>> tijden;
    int vergeten = 0, fouten = 0;
    for (const QString& r : OpslagKit::lees(
             pad_, QStringLiteral(
                       "SELECT tijd, ms, gegeven, juist, onthouden_in, goed FROM antwoord WHERE speler = 'ANNA'"))) {
        // The fields follow the order of the SELECT: 0 tijd, 1 ms, 2 gegeven, 3 juist, 4
        // onthouden_in, 5 goed. Inside this loop v is the row and hides the window.
        const QStringList v = r.split(QLatin1Char('|'));
        // Every row goes in, before the test on the day below, because mediaanPerWeek picks out
        // its own weeks.
        tijden.append({v.at(0).toLongLong(), v.at(1).toInt()});
        // Strictly later, so that today counts as one of the days: 30 days back from 15 April is
        // 16 March, and 17 March is the first day counted.
        if (Tijdvakken::dag(v.at(0).toLongLong()) > vandaag_.addDays(-Overzicht::dagen) &&
            v.at(4) == QLatin1String("1") && v.at(5) == QLatin1String("0")) {
            ++fouten;
            vergeten += Overzicht::onthoudenVergeten(v.at(2).toInt(), v.at(3).toInt(), true);
        }
    }
    QCOMPARE(o.mediaanMsPerWeek, Tijdvakken::mediaanPerWeek(tijden, vandaag_, Overzicht::weken));
    QVERIFY(o.mediaanMsPerWeek.last() > 0);
    QCOMPARE(o.foutenMetOnthouden, fouten);
    QCOMPARE(o.vergeten, vergeten);
    const QString zin = v.findChild<QLabel*>(QStringLiteral("lblZin"))->text();
    QCOMPARE(zin, QStringLiteral("Kolommen met onthouden gaan nog moeilijk: %1 % goed.").arg(o.metOnthouden.procent()));

    // The bars of the kinds: their heights follow the shares, the figures are written on them.
    auto* soorten = v.findChild<Staafgrafiek*>(QStringLiteral("grfSoorten"));
    QCOMPARE(soorten->staven().at(1).tekst, QStringLiteral("%1 %").arg(o.metOnthouden.procent()));
    const QImage beeld = soorten->grab().toImage();
    const QRect zonder = soorten->staafRect(0), met = soorten->staafRect(1);
    QVERIFY(zonder.height() > met.height());
    QCOMPARE(beeld.pixelColor(met.center().x(), met.bottom()), QColor(0, 128, 128));
    // Three pixels above the bar must be background, so the bar ends where staafRect says it does.
    QCOMPARE(beeld.pixelColor(met.center().x(), met.top() - 3), QColor(255, 255, 192));
    // With this variable set to a file name the window is also saved as a picture; no check
    // depends on it.
    if (qEnvironmentVariableIsSet("VOORTGANG_PNG"))
        v.grab().save(qEnvironmentVariable("VOORTGANG_PNG"));

    // Down the list by keyboard: BOB's own figures.
    lijst->setFocus();
    QTest::keyClick(lijst, Qt::Key_Down);
    QCOMPARE(v.gekozen(), QStringLiteral("BOB"));
    QCOMPARE(v.overzicht().sommenPerDag.last(), 0);
    // A name such as uit.png becomes uit-bob.png, so the first picture is kept.
    if (qEnvironmentVariableIsSet("VOORTGANG_PNG"))
        v.grab().save(
            qEnvironmentVariable("VOORTGANG_PNG").replace(QStringLiteral(".png"), QStringLiteral("-bob.png")));
}

void TstFrmVoortgang::wissen()
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("voortgang.sqlite"));
    // Wiping changes the file, so it is done on a copy and the other tests keep ANNA.
    QVERIFY(QFile::copy(pad_, pad));
    frmVoortgang v(pad, vandaag_);
    QStringList vragen;
    bool antwoord = false;
    // Stands in for the window's question. It captures by reference, so setting antwoord below
    // changes the reply to the next click.
    v.bevestig = [&](const QString& vraag) {
        vragen << vraag;
        return antwoord;
    };
    v.findChild<QPushButton*>(QStringLiteral("cmdWissen"))->click();
    QCOMPARE(vragen.size(), 1);
    QVERIFY(vragen.at(0).contains(QStringLiteral("ANNA")));
    QCOMPARE(v.findChild<QListWidget*>(QStringLiteral("lstKinderen"))->count(), 2); // not confirmed
    antwoord = true;
    v.findChild<QPushButton*>(QStringLiteral("cmdWissen"))->click();
    QCOMPARE(v.gekozen(), QStringLiteral("BOB"));
    QCOMPARE(v.findChild<QListWidget*>(QStringLiteral("lstKinderen"))->count(), 1);
    // Both tables hold rows under the child's name, so both must be empty of her.
    for (const char* tabel : {"antwoord", "som"})
        QCOMPARE(OpslagKit::lees(pad, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE speler = 'ANNA'").arg(tabel)),
                 QStringList{"0"});
    // Nothing of hers is left in the file's bytes either.
    QFile f(pad);
    // SQLite can leave the bytes of deleted rows in the file until the space is used again, so
    // counting rows is not enough and the raw file is searched.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().contains("ANNA"));
}

void TstFrmVoortgang::legeVoortgang()
{
    QTemporaryDir map;
    frmVoortgang v(map.filePath(QStringLiteral("voortgang.sqlite")), vandaag_);
    QCOMPARE(v.findChild<QListWidget*>(QStringLiteral("lstKinderen"))->count(), 0);
    QCOMPARE(v.findChild<QLabel*>(QStringLiteral("lblZin"))->text(), QStringLiteral("Er is nog niets gespeeld."));
    QVERIFY(!v.findChild<QPushButton*>(QStringLiteral("cmdWissen"))->isEnabled());
    QVERIFY(!QFile::exists(map.filePath(QStringLiteral("voortgang.sqlite")))); // looking makes nothing
}

// Reading does not check every page first: a damaged page met by the view's own queries says so.
void TstFrmVoortgang::beschadigdeVoortgang()
{
    const QString kapot = map_.filePath(QStringLiteral("kapot.sqlite"));
    QVERIFY(QFile::copy(pad_, kapot));
    // The damage is done in the file itself, so its owner must be able to write it, whatever
    // permissions came along with the copy.
    QFile(kapot).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(OpslagKit::beschadig(kapot));
    frmVoortgang v(kapot, vandaag_);
    v.show();
    // The damaged record still holds both children, yet the list stays empty and the sentence
    // gives the reason and the path.
    QCOMPARE(v.findChild<QListWidget*>(QStringLiteral("lstKinderen"))->count(), 0);
    QCOMPARE(v.findChild<QLabel*>(QStringLiteral("lblZin"))->text(),
             QStringLiteral("De voortgang kan niet gelezen worden: ") + kapot + QStringLiteral(" is beschadigd"));
}

// Widgets need a QApplication, which QTEST_MAIN makes and the guiless variant does not.
QTEST_MAIN(TstFrmVoortgang)
#include "tst_frmvoortgang.moc"
