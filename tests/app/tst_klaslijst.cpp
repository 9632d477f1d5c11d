// The class list: names matched without regard to case and accents, the list read from the file the
// settings name, and the name prompt offering the names as the child types.
#include "Configuratie.h"
#include "KlasLijst.h"
#include "NamenAanvuller.h"
#include "ProgramFolder.h"
#include "QtDialogs.h"
#include "Schermen.h"
#include "TestDoubles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QFrame>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <sys/stat.h>

namespace {
// The settings as the program reads them, with this file as the user's own.
Configuratie instellingenIn(const QString& pad)
{
    return Configuratie::lees({}, pad, {});
}

// QVERIFY and QCOMPARE return from this helper alone, so after a failed write the calling test
// runs on, already marked as failed. The file is closed and its buffer flushed when f goes out of
// scope, so a reader may open it once this returns.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    // Without the Text flag the bytes go to disk as they are given, so rows with CR LF, a NUL or
    // broken UTF-8 reach the reader unchanged.
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(inhoud), inhoud.size());
}

// Typed as a keyboard does, letter by letter, accents too.
void tik(QWidget* w, const QString& tekst)
{
    for (const QChar c : tekst) {
        // The field takes its letter from the event's text, not from the key code, so Key_unknown
        // does for "ë" as well as for "z". sendEvent delivers before it returns, which is why the
        // event can live on the stack.
        QKeyEvent neer(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &neer);
        QKeyEvent op(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &op);
    }
}

// The names the completer offers now, as the popup lists them.
QStringList aangeboden(QCompleter* c)
{
    QStringList uit;
    // A closed popup offers nothing to the child, whatever rows the completion model holds, so
    // visibility is asked first and gives an empty list.
    if (!c->popup()->isVisible())
        return uit;
    for (int i = 0; i < c->completionModel()->rowCount(); ++i)
        uit << c->completionModel()->index(i, 0).data().toString();
    return uit;
}
} // namespace

// Most slots run once for each row that the slot with the same name plus _data has filled in. They
// go from the bare name key, through choosing a name and reading the file, to the completer on its
// own and at last the whole prompt, so the first failing slot shows which layer broke.
class TstKlasLijst : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so the program
    // folder is set whichever test is run alone.
    void init() { ProgramFolder::setOverride(map_.path()); }
    void sleutel_data();
    void sleutel();
    void kies_data();
    void kies();
    void lees_data();
    void lees();
    void aanvuller_data();
    void aanvuller();
    void deVraagMetEenLijst();
    void deVraagZonderLijst();

private:
    // One folder serves the whole run, so what a test leaves in it is still there for the next.
    // Tests that write settings or a class list make a QTemporaryDir of their own instead, which
    // keeps one row's names out of another.
    QTemporaryDir map_;
};

void TstKlasLijst::sleutel_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("gelijk");
    QTest::newRow("trema") << "Zoë"
                           << "ZOE" << true;
    QTest::newRow("trema klein") << "zoë"
                                 << "ZOË" << true;
    // Both sides look the same in print, hence the escapes: U+00EB is one character, while "e"
    // with U+0308 is two. The key must bring them to one form.
    QTest::newRow("samengesteld of los") << QStringLiteral("Zo\u00EB") << QStringLiteral("Zoe\u0308") << true;
    // U+200B has no width and must vanish, not turn into a space: a real space inside a name
    // counts, as "Anna Bos" against "AnnaBos" shows below.
    QTest::newRow("nulbreedte-spatie") << QStringLiteral("AN\u200BNA") << "ANNA" << true;
    QTest::newRow("byte-order-mark en richtingsteken") << QStringLiteral("\uFEFFAnna\u200E") << "ANNA" << true;
    QTest::newRow("accenten") << "Chloé Françoise Müller"
                              << "chloe francoise muller" << true;
    QTest::newRow("ij als één teken") << QStringLiteral("\u0133sbrand") << "IJSBRAND" << true;
    QTest::newRow("spaties aan de randen en dubbel") << " Anna  Bos "
                                                     << "anna bos" << true;
    QTest::newRow("regeleinde als spatie") << "Anna\nBos"
                                           << "anna bos" << true;
    QTest::newRow("andere letter") << "Zoë"
                                   << "Zoa" << false;
    QTest::newRow("korter") << "Zoë"
                            << "Zo" << false;
    QTest::newRow("spatie binnenin telt") << "Anna Bos"
                                          << "AnnaBos" << false;
    // Unicode gives "ø" no decomposition into a letter and an accent, so taking off accents leaves
    // it as a letter of its own.
    QTest::newRow("Ø is geen O") << "Søren"
                                 << "Soren" << false;
}

void TstKlasLijst::sleutel()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, gelijk);
    // Only the equality of two keys is compared, never a key's own text, so the form of the key
    // can change without touching these rows.
    QCOMPARE(KlasLijst::sleutel(a) == KlasLijst::sleutel(b), gelijk);
}

void TstKlasLijst::kies_data()
{
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<QString>("gekozen");
    QTest::newRow("zonder trema") << "Zoe"
                                  << "ZOË";
    QTest::newRow("klein met trema") << "zoë"
                                     << "ZOË";
    QTest::newRow("hoofdletters") << "BRAM DE VRIES"
                                  << "Bram de Vries";
    QTest::newRow("blanco eromheen") << "  bram   de vries "
                                     << "Bram de Vries";
    QTest::newRow("niet op de lijst: zoals getypt") << "Zoey"
                                                    << "Zoey";
    // The whole name has to match. Finding names by their beginning is the completer's work,
    // tested in aanvuller().
    QTest::newRow("begin van een naam is niet die naam") << "Bram"
                                                         << "Bram";
    QTest::newRow("leeg blijft leeg") << ""
                                      << "";
    // A name that matches nothing comes back untouched, its blanks included; blanks are overlooked
    // only while comparing, as in the "bram   de vries" row.
    QTest::newRow("blanco blijft blanco") << "   "
                                          << "   ";
}

void TstKlasLijst::kies()
{
    QFETCH(QString, getypt);
    const KlasLijst lijst({QStringLiteral("ZOË"), QStringLiteral("Bram de Vries"), QStringLiteral("Anna")});
    QTEST(lijst.kies(getypt), "gekozen");
}

// Columns hold the settings file, the list file, the names expected and the complaint expected.
// Hex escapes in C++ run on for as long as hex digits follow, so a literal is cut where the next
// letter is one, as between \xAE and the B of Bram.
void TstKlasLijst::lees_data()
{
    QTest::addColumn<QByteArray>("instellingen");
    QTest::addColumn<QByteArray>("lijst"); // written to namen.txt beside the settings; "fifo", "willekeurig"
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QString>("melding"); // what the line says after the list's name
    // A relative name is looked up beside the settings file: lees() puts both files in one
    // temporary folder and passes nothing else that points there.
    const QByteArray naast = "[klas]\nleerlingen=namen.txt\n";
    QTest::newRow("naast de instellingen")
        << naast << QByteArray("Anna\nBram\n") << QStringList{"Anna", "Bram"} << QString();
    QTest::newRow("Windows-kladblok: BOM en CR LF") << naast
                                                    << QByteArray("\xEF\xBB\xBF"
                                                                  "Zo\xC3\xAB\r\nBram\r\n")
                                                    << QStringList{QStringLiteral("Zoë"), "Bram"} << QString();
    // The comment, the empty line and the line with only a tab drop out. "  Anna  " loses its
    // blanks, ANNA and anna are the same name again, and Zoë falls to the earlier Zoe, which
    // leaves Anna and Zoe.
    QTest::newRow("lege regels, commentaar, dubbel, blanco")
        << naast << QByteArray("# groep 4\n\n  Anna  \nANNA\nanna\n\t\nZoe\nZoë\n") << QStringList{"Anna", "Zoe"}
        << QString();
    // The connection's value has an equals sign of its own, blanks stand around another, and a
    // later group repeats the key. None of these may change which list is read.
    QTest::newRow("met de verbinding en andere groepen")
        << QByteArray("; klas 4b\n[klas]\nverbinding=service=klas\nleerlingen = namen.txt\n[ander]\nleerlingen=x\n")
        << QByteArray("Anna\n") << QStringList{"Anna"} << QString();
    // namen.txt does exist here, but no setting asks for it, so it stays unread and there is
    // nothing to complain about.
    QTest::newRow("geen leerlingen=") << QByteArray("[klas]\nverbinding=service=klas\n") << QByteArray("Anna\n")
                                      << QStringList{} << QString();
    QTest::newRow("onder een andere groep")
        << QByteArray("[spel]\nleerlingen=namen.txt\n") << QByteArray("Anna\n") << QStringList{} << QString();
    QTest::newRow("bestaat niet") << QByteArray("[klas]\nleerlingen=weg.txt\n") << QByteArray() << QStringList{}
                                  << "bestaat niet";
    // The dot is the folder that holds the settings: it exists, so the complaint differs from that
    // for a missing file.
    QTest::newRow("een map") << QByteArray("[klas]\nleerlingen=.\n") << QByteArray() << QStringList{}
                             << "is geen gewoon bestand";
    QByteArray veel;
    // The loop includes maxNamen itself, so it writes one name too many, Kind 0 up to Kind 1000.
    // The numbers keep the names distinct, as doubles would be folded into one. Past the limit the
    // whole list is refused, not cut short.
    for (int i = 0; i <= KlasLijst::maxNamen; ++i)
        veel += "Kind " + QByteArray::number(i) + '\n';
    QTest::newRow("te veel namen") << naast << veel << QStringList{} << "heeft meer dan 1000 namen";
    // Names that look the same are one name, as the list spells it first.
    QTest::newRow("onzichtbare tekens") << naast
                                        << QByteArray("An\xE2\x80\x8Bna\nAnna\n\xE2\x80\x8F\xE2\x80\xAE"
                                                      "Bram\xE2\x80\xAC\nZoe\xCC\x88\n")
                                        << QStringList{"Anna", "Bram", QStringLiteral("Zo\u00EB")} << QString();
    // A long line is cut to 40 letters and reading goes on with the next one, so Bram is still
    // found.
    QTest::newRow("een naam van duizend letters") << naast << QByteArray(1000, 'a') + "\nBram\n"
                                                  << QStringList{QString(40, QLatin1Char('a')), "Bram"} << QString();
    // Opening a FIFO for reading normally waits until someone writes to it, and here nobody does.
    // The row therefore also shows that lees() comes back instead of hanging.
    QTest::newRow("een FIFO") << naast << QByteArray("fifo") << QStringList{} << "is geen gewoon bestand";
    QTest::newRow("willekeurige bytes") << naast << QByteArray("willekeurig") << QStringList{} << "is geen tekst";
    // The length is given because a plain literal would end at the NUL: 5 bytes for Anna and its
    // line end, 2 for the NUL line and 5 for Bram make 12.
    QTest::newRow("een NUL tussen de namen")
        << naast << QByteArray("Anna\n\0\nBram\n", 12) << QStringList{} << "is geen tekst";
    QTest::newRow("geen UTF-8") << naast << QByteArray("Zo\xEB\n") << QStringList{} << "is geen tekst";
    // 300 * 1024 is 307200 bytes, over the 262144 of 256 kB. It is one long line too, but the size
    // refuses it before any cutting to 40 letters.
    QTest::newRow("te groot") << naast << QByteArray(300 * 1024, 'a') << QStringList{}
                              << "is niet te lezen of groter dan 256 kB";
}

void TstKlasLijst::lees()
{
    QFETCH(QByteArray, instellingen);
    QFETCH(QByteArray, lijst);
    QFETCH(QString, melding);
    QTemporaryDir map;
    const QString conf = map.filePath(QStringLiteral("rekenuil.conf"));
    schrijf(conf, instellingen);
    const QString namen = map.filePath(QStringLiteral("namen.txt"));
    if (lijst == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(namen).constData(), 0600), 0);
    } else if (lijst == "willekeurig") {
        // 200 kB stays under the size limit, so the refusal must come from the contents.
        QByteArray bytes(200 * 1024, 0);
        // The fixed seed gives the same bytes on every run. The size divides by 4, so filling it
        // as 32-bit numbers leaves no byte at zero for want of room.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        schrijf(namen, bytes);
    } else if (!lijst.isEmpty()) {
        // An empty column writes no file at all, which is what the rows for a missing file and for
        // a folder count on.
        schrijf(namen, lijst);
    }
    const KlasLijst::Gelezen g = KlasLijst::lees(instellingenIn(conf));
    QTEST(g.lijst.namen(), "namen");
    // Without an expected complaint the message must be empty. Otherwise the text is looked for
    // between a space and the fixed ending, which leaves the list's name before it free, as the
    // path changes with each run.
    if (melding.isEmpty())
        QCOMPARE(g.melding, QString());
    else
        QVERIFY2(
            g.melding.contains(QStringLiteral(" ") + melding + QStringLiteral("; de namen worden niet aangeboden")),
            qPrintable(g.melding));
}

void TstKlasLijst::aanvuller_data()
{
    QTest::addColumn<QString>("getypt");
    QTest::addColumn<QStringList>("aangeboden");
    // Names are offered in the order of the list, not of the alphabet: ZÉNO comes last because it
    // stands last.
    QTest::newRow("begin") << "z" << QStringList{QStringLiteral("Zoë"), "Zoey Bakker", QStringLiteral("ZÉNO")};
    QTest::newRow("zonder trema") << "zoe" << QStringList{QStringLiteral("Zoë"), "Zoey Bakker"};
    QTest::newRow("met trema") << QStringLiteral("ZOË") << QStringList{QStringLiteral("Zoë"), "Zoey Bakker"};
    // The accent is ignored in what is typed as well: "zé" counts as "ze", which fits ZÉNO but not
    // the names that go on with an o.
    QTest::newRow("accent getypt, niet in de lijst") << QStringLiteral("zé") << QStringList{QStringLiteral("ZÉNO")};
    QTest::newRow("voornaam en spatie") << "zoey " << QStringList{"Zoey Bakker"};
    QTest::newRow("niets") << "q" << QStringList{};
}

// The completer alone, on a field: what it offers for each start of a name.
void TstKlasLijst::aanvuller()
{
    QFETCH(QString, getypt);
    QLineEdit veld;
    // Declared after the field, so it is destroyed first, while the field it was set on still
    // exists.
    NamenAanvuller namen(KlasLijst({QStringLiteral("Zoë"), "Anna", "Zoey Bakker", QStringLiteral("ZÉNO")}));
    veld.setCompleter(&namen);
    veld.show();
    QVERIFY(QTest::qWaitForWindowExposed(&veld));
    veld.setFocus();
    tik(&veld, getypt);
    QTEST(aangeboden(&namen), "aangeboden");
}

// The start-up's name prompt, over a splash.
struct Vraag {
    // Members are built from top to bottom and destroyed in reverse. schermen takes dialogs and
    // parts of t in its initialiser, so both must stay above it.
    TestPlatform t;
    QtDialogs dialogs{QtDialogs::Plaats::InVenster};
    Schermen schermen{Platform{dialogs, t.random, t.sound, t.media, t.cage, t.links, t.voortgang}};
    QWidget splash;
    explicit Vraag(const QString& instellingen)
    {
        schermen.configuratie = instellingenIn(instellingen);
        splash.resize(514, 333);
        splash.show();
    }
    // Runs `stap` on the open prompt, and returns the name the prompt gave.
    QString vraag(std::function<void(QInputDialog*, QLineEdit*)> stap)
    {
        // vraagNaam() comes back only when the prompt is answered, so the step is queued
        // beforehand and runs from the event loop of the open prompt.
        QTimer::singleShot(0, &splash, [this, stap] {
            // The box is looked for as a child of the splash. If it is not there, stap never runs,
            // so a test that needs its checks must notice that itself.
            if (auto* box = splash.findChild<QInputDialog*>(QStringLiteral("InputBox"))) {
                stap(box, box->findChild<QLineEdit*>());
                if (box->isVisible())
                    box->reject(); // a failed step leaves no box waiting
            }
        });
        return schermen.vraagNaam(&splash);
    }
};

// With a class list: the same prompt, the names offered under the field as the child types, one picked
// with the keys, and the name as the list spells it.
void TstKlasLijst::deVraagMetEenLijst()
{
    QTemporaryDir map;
    const QString conf = map.filePath(QStringLiteral("rekenuil.conf"));
    schrijf(conf, "[klas]\nleerlingen=" + QFile::encodeName(map.filePath(QStringLiteral("groep4.txt"))) + '\n');
    schrijf(map.filePath(QStringLiteral("groep4.txt")), "Anna\nZo\xC3\xAB\nZoey Bakker\nBram\n");
    Vraag v(conf);
    QVERIFY(QTest::qWaitForWindowExposed(&v.splash));
    // A failed check inside the step leaves only the lambda. The flag is set on its last line, so
    // it also proves that every check before it was reached and passed.
    bool gezien = false;
    const QString naam = v.vraag([&](QInputDialog* box, QLineEdit* veld) {
        QCOMPARE(box->labelText(),
                 QStringLiteral("Tik even je naam in.\r\n\r\nNiet meer dan 15 letters invullen a.u.b."));
        QCompleter* namen = veld->completer();
        QVERIFY(namen);
        QTest::keyClicks(veld, QStringLiteral("ZOE"));
        QCOMPARE(aangeboden(namen), (QStringList{QStringLiteral("Zoë"), QStringLiteral("Zoey Bakker")}));
        // Down to the first name, Enter takes it into the field; Enter again answers the prompt.
        QTest::keyClick(namen->popup(), Qt::Key_Down);
        // While the offer is open the keys go to the popup, not to the field, so the test sends
        // them there.
        QTest::keyClick(namen->popup(), Qt::Key_Return);
        QVERIFY(!namen->popup()->isVisible());
        QCOMPARE(veld->text(), QStringLiteral("Zoë"));
        // Enter is sent again only if the prompt is still open after the pick.
        if (box->isVisible())
            QTest::keyClick(veld, Qt::Key_Return);
        gezien = true;
    });
    QVERIFY(gezien);
    QCOMPARE(naam, QStringLiteral("Zoë"));
    // Typed whole without picking, the name still takes the list's spelling.
    QCOMPARE(v.vraag([](QInputDialog* box, QLineEdit* veld) {
        QTest::keyClicks(veld, QStringLiteral("zoe"));
        QTest::keyClick(veld->completer()->popup(), Qt::Key_Escape); // the offer closes, the prompt stays
        QVERIFY(box->isVisible());
        // The field still holds "zoe" at this point; the spelling of the list comes in after
        // Enter, on the way out of vraagNaam().
        QTest::keyClick(veld, Qt::Key_Return);
    }),
             QStringLiteral("Zoë"));
}

// Without a list the prompt is as it was: no completer, the name as typed.
void TstKlasLijst::deVraagZonderLijst()
{
    QTemporaryDir map;
    const QString conf = map.filePath(QStringLiteral("rekenuil.conf"));
    // The group is there but names no list, so this also shows that a class connection alone
    // brings no completer.
    schrijf(conf, "[klas]\nverbinding=service=klas\n");
    Vraag v(conf);
    QVERIFY(QTest::qWaitForWindowExposed(&v.splash));
    QCOMPARE(v.vraag([](QInputDialog*, QLineEdit* veld) {
        QVERIFY(!veld->completer());
        // The prompt takes no more than a name may hold.
        QCOMPARE(veld->maxLength(), Dialogs::maxNaam);
        QTest::keyClicks(veld, QStringLiteral("zoe"));
        QTest::keyClick(veld, Qt::Key_Return);
    }),
             QStringLiteral("zoe"));
}

// Widgets need a QApplication, which this main makes. The moc file is included below because the
// class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TstKlasLijst)
#include "tst_klaslijst.moc"
