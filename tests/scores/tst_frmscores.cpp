// The score board: what it shows of the score file as it is at opening, where and how.
#include "Kleur.h"
#include "ProgramFolder.h"
#include "ScoreBestand.h"
#include "ScoreBestandKit.h"
#include "Twips.h"
#include "Uiterlijk.h"
#include "frmScores.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Gives the four lines of one result, each number between spaces and each line closed by CR LF:
// regels("ANNA", 3, 4, 12) is "ANNA\r\n 3 \r\n 4 \r\n 12 \r\n". The results are simply pasted
// together to make a file.
QByteArray regels(const QByteArray& naam, int sommen, int cijfers, int punten)
{
    auto getal = [](int n) { return " " + QByteArray::number(n) + " \r\n"; };
    return naam + "\r\n" + getal(sommen) + getal(cijfers) + getal(punten);
}

// Row r as "name|sums|digits|points"; an empty row as an empty text.
QString rij(const frmScores& bord, int r)
{
    const QStringList velden{bord.lblNaam[r]->text(), bord.lblWoorden[r]->text(), bord.lblLetters[r]->text(),
                             bord.lblScore[r]->text()};
    // The texts are first joined without a separator, so a row counts as empty when all four
    // labels are empty. A row holding just zeros still comes out with its bars.
    return velden.join(QString()).isEmpty() ? QString() : velden.join(QLatin1Char('|'));
}

// Gives one entry per row, empty rows included, so a comparison with a list of five also proves
// that the rows after the last result are blank.
QStringList rijen(const frmScores& bord)
{
    QStringList uit;
    for (int r = 0; r < frmScores::Rijen; ++r)
        uit << rij(bord, r);
    return uit;
}

QColor kleur(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}
} // namespace

// Each test, and each data row of a test, runs between init() and cleanup(). The state they share
// is the program folder override, which belongs to the whole process: init() points it at a fresh
// temporary folder, and the board and bestand() both find their files through it. A test must
// therefore put its files in place before it makes a frmScores, since the board reads them while
// it is being constructed.
class TstFrmScores : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    // Qt Test calls this after a failed test as well, so the override never reaches the next one.
    // The folder itself stays until init() replaces map_.
    void cleanup() { ProgramFolder::setOverride(QString()); }
    void toontOpgenomenResultaten();
    void slechteBestanden_data();
    void slechteBestanden();
    void geinstalleerdZonderEigenTabel();
    void langeNamen();
    void plaatsen_data();
    void plaatsen();
    void lijnenOverDeAchtergrond();
    void sluitenMetToetsen_data();
    void sluitenMetToetsen();
    void alsTabel();

private:
    bool schrijf(const QByteArray& bytes);
    // Asked anew at each call rather than kept, so that it follows the override of the moment.
    QString bestand() const { return ProgramFolder::scoreFile(); }

    // Held by pointer because each init() needs a new folder: assigning a new one destroys the old
    // QTemporaryDir, which removes its files from the disk.
    std::unique_ptr<QTemporaryDir> map_;
};

void TstFrmScores::init()
{
    map_ = std::make_unique<QTemporaryDir>();
    ProgramFolder::setOverride(map_->path());
    // QFile makes a missing file but not a missing folder, so Data has to exist before a test
    // writes a table in it.
    QDir(map_->path()).mkpath(QStringLiteral("Data"));
}

// Replaces the whole file. An empty array still makes a file, of zero bytes; to have no file at
// all a test must not call this.
bool TstFrmScores::schrijf(const QByteArray& bytes)
{
    QFile f(bestand());
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void TstFrmScores::toontOpgenomenResultaten()
{
    // Saved in the order 12, 30, 7, 20, 3 points, so that the expected order 30, 20, 12, 7, 3
    // cannot come from the order of saving. The comparison uses the kit's operator==, which looks
    // at the state and the reason together.
    for (const Resultaat& r : {Resultaat{QStringLiteral("ANNA"), 3, 4, 12}, Resultaat{QStringLiteral("BOB"), 9, 5, 30},
                               Resultaat{QStringLiteral("CAS"), 2, 3, 7}, Resultaat{QStringLiteral("DEWI"), 6, 4, 20},
                               Resultaat{QStringLiteral("EEF"), 1, 3, 3}})
        QCOMPARE(BewaarScore(bestand(), r), ScoreBestandKit::bewaard);

    const QStringList verwacht{QStringLiteral("BOB|9|5|30"), QStringLiteral("DEWI|6|4|20"),
                               QStringLiteral("ANNA|3|4|12"), QStringLiteral("CAS|2|3|7"), QStringLiteral("EEF|1|3|3")};
    frmScores bord;
    QCOMPARE(rijen(bord), verwacht);
    QCOMPARE(bord.lblScore[2]->text(), QStringLiteral("12"));
    // alignment() also holds the vertical flag; the mask leaves the horizontal part to compare.
    QCOMPARE(bord.lblScore[2]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(kleur(bord.lblNaam[0]), Kleur::blauw);
    QCOMPARE(kleur(bord.lblScore[0]), Kleur::blauw);
    // Starts at 1 because the best result, in row 0, has a colour of its own.
    for (int r = 1; r < frmScores::Rijen; ++r) {
        QCOMPARE(kleur(bord.lblNaam[r]), Kleur::marine);
        QCOMPARE(kleur(bord.lblScore[r]), Kleur::marine);
    }

    // The file is read at opening and left as it was; a second board shows the same.
    QFile f(bestand());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Taken after the first board has been opened and before the second, so the comparison at the
    // end shows what opening the second does to the file.
    const QByteArray voor = f.readAll();
    f.close();
    frmScores tweede;
    QCOMPARE(rijen(tweede), verwacht);
    // Opening again starts at the beginning, so readAll() gives the full contents once more.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), voor);
}

void TstFrmScores::slechteBestanden_data()
{
    QTest::addColumn<QByteArray>("bytes"); // a null array: no file at all
    QTest::addColumn<bool>("map");         // a folder in the file's place
    QTest::addColumn<QStringList>("verwacht");
    const QString leeg;
    QTest::newRow("ontbreekt") << QByteArray() << false << QStringList(5, leeg);
    QTest::newRow("map in plaats van bestand") << QByteArray() << true << QStringList(5, leeg);
    // Empty but not null: slechteBestanden() tells the two apart with isNull() and writes a file
    // of zero bytes here, where a plain QByteArray() leaves the file out.
    QTest::newRow("leeg bestand") << QByteArray("") << false << QStringList(5, leeg);
    QTest::newRow("twee resultaten") << regels("ANNA", 3, 4, 12) + regels("BOB", 1, 3, 2) << false
                                     << QStringList{QStringLiteral("ANNA|3|4|12"), QStringLiteral("BOB|1|3|2"), leeg,
                                                    leeg, leeg};
    // The second result stops after its first number. It is still shown, with 0 for the two
    // numbers that are missing.
    QTest::newRow("laatste resultaat afgebroken")
        << regels("ANNA", 3, 4, 12) + "BOB\r\n 1 \r\n"
        << false << QStringList{QStringLiteral("ANNA|3|4|12"), QStringLiteral("BOB|1|0|0"), leeg, leeg, leeg};
    // A word, an empty line and a lone minus sign each read as 0, and the name is kept.
    QTest::newRow("geen getallen") << QByteArray("ANNA\r\nveel\r\n\r\n-\r\n") << false
                                   << QStringList{QStringLiteral("ANNA|0|0|0"), leeg, leeg, leeg, leeg};
    // Lines may end in LF alone, and blanks around the name and the numbers are dropped: "  7"
    // reads as 7.
    QTest::newRow("alleen LF en blanco's") << QByteArray("  ANNA  \n  7\n4  \n 12\n") << false
                                           << QStringList{QStringLiteral("ANNA|7|4|12"), leeg, leeg, leeg, leeg};
    // The length is given because the text holds zero bytes, where a plain C string would end: 8
    // bytes for the name line, 6 for the next and 4 for the last make 18. The literal is split
    // before ANNA because its first A would otherwise be taken as another hex digit of \xfe. The
    // name is expected back byte for byte as Latin-1.
    QTest::newRow("binaire rommel") << QByteArray("\xff\xfe"
                                                  "ANNA\r\n\x80 5 \r\n\x00\x00\r\n",
                                                  18)
                                    << false
                                    << QStringList{QString::fromLatin1("\xff\xfe"
                                                                       "ANNA|0|0|0"),
                                                   leeg, leeg, leeg, leeg};
    // Six results from 6 points down to 1, one more than the board has rows: N1 must fall off.
    QByteArray zes;
    for (int i = 6; i >= 1; --i)
        zes += regels("N" + QByteArray::number(i), i, 3, i);
    QTest::newRow("zes resultaten") << zes << false
                                    << QStringList{QStringLiteral("N6|6|3|6"), QStringLiteral("N5|5|3|5"),
                                                   QStringLiteral("N4|4|3|4"), QStringLiteral("N3|3|3|3"),
                                                   QStringLiteral("N2|2|3|2")};
    QTest::newRow("markup in een naam") << regels("<b>JAN</b>", 1, 3, 1) << false
                                        << QStringList{QStringLiteral("<b>JAN</b>|1|3|1"), leeg, leeg, leeg, leeg};
}

void TstFrmScores::slechteBestanden()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, map);
    QFETCH(QStringList, verwacht);
    // A folder at the file's own path exists but cannot be read as a file. Here the bytes are
    // null, so this case has to be tested before the null check.
    if (map)
        QVERIFY(QDir().mkpath(bestand()));
    else if (!bytes.isNull())
        QVERIFY(schrijf(bytes));
    frmScores bord;
    QCOMPARE(rijen(bord), verwacht);
    // The board only reads: a missing file stays missing.
    QCOMPARE(QFileInfo(bestand()).exists(), map || !bytes.isNull());
}

// Installed (this test program lies in no folder with Beeld, Geluid and Data, so its data folder is
// ../share/rekenuil), with XDG_DATA_HOME naming a file: no table of the user's own can be kept, and
// the board shows the delivered one.
void TstFrmScores::geinstalleerdZonderEigenTabel()
{
    // Undoes what init() set, so that path() looks for the installed data folder itself.
    ProgramFolder::setOverride(QString());
    const QString data = ProgramFolder::path();
    QVERIFY(data != QCoreApplication::applicationDirPath());
    // Noted before mkpath() creates the folder, because afterwards it can no longer be seen
    // whether it was there. The tidying below removes the tree just when it was not.
    const bool bestond = QFileInfo::exists(data);
    QVERIFY(QDir().mkpath(data + "/Data"));
    QFile geleverd(data + "/Data/Rekenuil.sco");
    QVERIFY(geleverd.open(QIODevice::WriteOnly));
    geleverd.write(regels("UIL", 12, 4, 25));
    // Closing flushes the buffered bytes, so the board finds the complete table on the disk.
    geleverd.close();
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    // qgetenv() gives an empty array both for an unset and for an empty variable; this flag lets
    // the restore below tell them apart.
    const bool xdgGezet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QString bestand = map_->filePath(QStringLiteral("gegevens"));
    // The temporary QFile is closed at once and leaves an empty ordinary file, below which no
    // folder can be made.
    QFile(bestand).open(QIODevice::WriteOnly);
    qputenv("XDG_DATA_HOME", QFile::encodeName(bestand));

    // The board is made, read and destroyed in this one statement, while XDG_DATA_HOME is still
    // changed; the texts are copies and outlive it.
    const QStringList getoond = rijen(frmScores());

    // The environment and the folder are put back before the comparison, because a failing
    // QCOMPARE returns from the function at once and would skip whatever follows it.
    if (xdgGezet)
        qputenv("XDG_DATA_HOME", xdg);
    else
        qunsetenv("XDG_DATA_HOME");
    if (!bestond)
        QDir(QFileInfo(data).path()).removeRecursively();
    // The extra parentheses keep the commas of the list from being taken as separate macro
    // arguments.
    QCOMPARE(getoond, (QStringList{QStringLiteral("UIL|12|4|25"), {}, {}, {}, {}}));
}

void TstFrmScores::langeNamen()
{
    const QString vijftien = QStringLiteral("MAXIMILIAAN-JAN");
    const QString heelLang(300, QLatin1Char('W'));
    // The 9 and 8 points fix the order: the fifteen letters in row 0, the 300 in row 1.
    QVERIFY(schrijf(regels(vijftien.toUtf8(), 1, 3, 9) + regels(heelLang.toUtf8(), 1, 3, 8)));
    frmScores bord;
    // Fifteen letters fit whole, in a smaller letter if need be.
    QLabel* naam = bord.lblNaam[0];
    QCOMPARE(naam->text(), vijftien);
    // Measured in the label's own font, so a font made smaller for this name counts as it is
    // drawn.
    QVERIFY(naam->fontMetrics().horizontalAdvance(vijftien) <= naam->width());
    QVERIFY(naam->toolTip().isEmpty());
    // What cannot fit is cut visibly, and the whole name is in the tool tip.
    QLabel* lang = bord.lblNaam[1];
    // U+2026 is the single ellipsis character, not three full stops.
    QVERIFY(lang->text().endsWith(QChar(0x2026)));
    QVERIFY(lang->fontMetrics().horizontalAdvance(lang->text()) <= lang->width());
    QCOMPARE(lang->toolTip(), heelLang);
    // Row 1 lies one step of 720 below the first row at 1320. Fitting the text must leave the
    // label's place and size alone.
    QCOMPARE(lang->geometry(), Twips::rect(2880, 1320 + 720, 2850, 360));
}

// A sample of the controls: name, left, top, width and height in twips, then font, colour and
// alignment. Row r of the board lies at 1320 + r * 720, so row 4 is at 4200. Rows from both the
// first and the later lines are taken because their colours differ.
void TstFrmScores::plaatsen_data()
{
    Plaatsen::kolommen();
    // Hides the file's own rij() within this function.
    const auto rij = Plaatsen::rij;
    rij("imgHelp", 240, 120, 11610, 8160, "");
    rij("lblNaam2(5)", 3360, 600, 2400, 360, "Arial 15.75 vet #ff0000 midden");
    rij("lblNaam2(0)", 5880, 360, 1440, 720, "Arial 14.25 vet #ff0000 midden");
    rij("lblNaam2(2)", 8640, 600, 1080, 360, "Arial 14.25 vet #ff0000 midden");
    rij("Label2", 2280, 1320, 255, 375, "Arial 15.75 vet #0000ff links");
    rij("Label7", 2280, 1320 + 4 * 720, 255, 375, "Arial 15.75 vet #000080 links");
    rij("lblNaam(4)", 2880, 1320 + 4 * 720, 2850, 360, "Arial 15.75 vet #000080 midden");
    rij("lblWoorden(1)", 6240, 1320 + 720, 735, 375, "Arial 15.75 vet #000080 midden");
    rij("lblLetters(3)", 7560, 1320 + 3 * 720, 735, 375, "Arial 15.75 vet #000080 midden");
    rij("lblScore(0)", 8640, 1320, 615, 375, "Arial 15.75 vet #0000ff rechts");
    rij("Label1", 3480, 4920, 4695, 495, "Arial 18 vet schuin #0000ff midden");
    rij("cmdSluiten", 5040, 5400, 1455, 615, "Arial 18");
}

// Runs once for each row of plaatsen_data(), with a new board each time.
void TstFrmScores::plaatsen()
{
    frmScores bord;
    QCOMPARE(bord.windowTitle(), QStringLiteral("   DE BESTE RESULTATEN BIJ REKEN-UIL"));
    QCOMPARE(bord.palette().color(QPalette::Window), QColor(255, 224, 192));
    Plaatsen::controleer(&bord);
}

void TstFrmScores::lijnenOverDeAchtergrond()
{
    // The picture has to be in the override's folder before the board is made, and QFile::copy()
    // does not create folders.
    QDir(map_->path()).mkpath(QStringLiteral("Beeld"));
    QVERIFY(QFile::copy(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Beeld/scores.gif"),
                        map_->filePath(QStringLiteral("Beeld/scores.gif"))));
    frmScores bord;
    bord.resize(Twips::size(12000, 8400));
    QVERIFY(!bord.imgHelp->pixmap().isNull());
    QCOMPARE(bord.vlak()->children().indexOf(bord.imgHelp), 0); // the first child is drawn below all others
    // grab() draws the board into an image without it being shown, so the pixels do not depend on
    // a desktop.
    const QImage beeld = bord.grab().toImage();
    const QColor rood(255, 0, 0);
    // Three pixels wide, centred on the line, over the backdrop.
    const QPoint verticaal = Twips::point(2640, 3000), horizontaal = Twips::point(4000, 1080);
    for (int d : {-1, 0, 1}) {
        QCOMPARE(beeld.pixelColor(verticaal + QPoint(d, 0)), rood);
        QCOMPARE(beeld.pixelColor(horizontaal + QPoint(0, d)), rood);
    }
    QVERIFY(beeld.pixelColor(verticaal + QPoint(3, 0)) != rood);
    QVERIFY(beeld.pixelColor(horizontaal + QPoint(0, -3)) != rood);
    // The short vertical lines end at the bottom line; the first runs on below it.
    QCOMPARE(beeld.pixelColor(Twips::point(2640, 5100)), rood);
    QVERIFY(beeld.pixelColor(Twips::point(5880, 5100)) != rood);
}

void TstFrmScores::sluitenMetToetsen_data()
{
    QTest::addColumn<int>("toets");
    // Qt has separate codes for the main Enter key and the one on the number pad, so each needs
    // its own row.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Enter op het cijferblok") << int(Qt::Key_Enter);
    QTest::newRow("spatie") << int(Qt::Key_Space);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TstFrmScores::sluitenMetToetsen()
{
    QFETCH(int, toets);
    frmScores bord;
    // Any recognisable value would do: the signal must hand back what was put in here.
    bord.txtKeuze = 3;
    QSignalSpy terug(&bord, &ZijScherm::terug);
    bord.show();
    // A widget has the keyboard focus only in an active window, so without this wait focusWidget()
    // could still be null.
    QVERIFY(QTest::qWaitForWindowActive(&bord));
    QCOMPARE(QApplication::focusWidget(), bord.cmdSluiten);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(toets));
    // Exactly one signal: a key handled both by the button and by the form would give two.
    QCOMPARE(terug.count(), 1);
    QCOMPARE(terug.at(0).at(0).toInt(), 3);
}

// A screen reader reads the rows as one table, its columns named by the board's headings; a row
// without a result reads empty.
void TstFrmScores::alsTabel()
{
    // Two results leave three rows empty, so both kinds of row are read below.
    for (const Resultaat& r : {Resultaat{QStringLiteral("ANNA"), 3, 4, 12}, Resultaat{QStringLiteral("BOB"), 9, 5, 30}})
        QCOMPARE(BewaarScore(bestand(), r), ScoreBestandKit::bewaard);
    frmScores bord;
    bord.show();
    auto* tabel = bord.findChild<QWidget*>(QStringLiteral("tblScores"));
    QVERIFY(tabel);
    // The interface belongs to Qt's accessibility cache, so it is not deleted here.
    QAccessibleInterface* t = QAccessible::queryAccessibleInterface(tabel);
    QCOMPARE(t->role(), QAccessible::Table);
    QAccessibleTableInterface* tab = t->tableInterface();
    QVERIFY(tab);
    QCOMPARE(tab->rowCount(), frmScores::Rijen);
    QCOMPARE(tab->columnCount(), 4);
    QCOMPARE(QStringList({tab->columnDescription(0), tab->columnDescription(1), tab->columnDescription(2),
                          tab->columnDescription(3)}),
             QStringList({QStringLiteral("Naam"), QStringLiteral("Aantal sommen"), QStringLiteral("Aantal cijfers"),
                          QStringLiteral("Punten")}));
    // Read through the accessible cells rather than the labels. Four empty names joined give
    // "|||", where rij() would give an empty text.
    QStringList gelezen;
    for (int r = 0; r < frmScores::Rijen; ++r) {
        QStringList rij;
        for (int k = 0; k < 4; ++k) {
            QAccessibleInterface* cel = tab->cellAt(r, k);
            QCOMPARE(cel->role(), QAccessible::Cell);
            QCOMPARE(cel->parent(), t); // the cells are the table's own
            QCOMPARE(cel->tableCellInterface()->rowIndex(), r);
            QCOMPARE(cel->tableCellInterface()->columnIndex(), k);
            rij << cel->text(QAccessible::Name);
        }
        gelezen << rij.join(QLatin1Char('|'));
    }
    QCOMPARE(gelezen, QStringList({QStringLiteral("BOB|9|5|30"), QStringLiteral("ANNA|3|4|12"), QStringLiteral("|||"),
                                   QStringLiteral("|||"), QStringLiteral("|||")}));
    // Four columns by five rows is 20: the children are the cells alone, and the headings are
    // reached through columnDescription().
    QCOMPARE(t->childCount(), 4 * frmScores::Rijen);
    // The layer is only read, never seen or clicked: the close button still takes the click.
    QVERIFY(tabel->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Supplies main() with the QApplication that widgets and fonts need before a board can be made.
QTEST_MAIN(TstFrmScores)
#include "tst_frmscores.moc"
