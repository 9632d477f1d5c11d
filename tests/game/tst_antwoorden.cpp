#include "SchermFixture.h"

#include <QFile>
#include <QHash>

// Answering on the game screen: what a click shows, the order of the steps after a solved sum,
// the hover colours and play by keyboard.
class TstAntwoorden : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void foutEnGoed();
    void opgelosteSomInVolgorde_data();
    void opgelosteSomInVolgorde();
    void scoreNietBewaard_data();
    void scoreNietBewaard();
    void zweefkleuren();
    void toetsenbord();
    void voortgangNaElkAntwoord();
};

void TstAntwoorden::foutEnGoed()
{
    SchermFixture f(2);
    f.toon();
    const int plaats = f.wachtend();
    f->lblGetal1_Click(plaats);
    QCOMPARE(f.kleur(f.getal(plaats)), QColor(0, 0, 255));
    QVERIFY(f.knop(0)->isEnabled() && f.knop(9)->isEnabled());
    QCOMPARE(f.t.cage.area, f->findChild<QWidget*>(QStringLiteral("Frame1")));
    QCOMPARE(f.t.sound.prepared, 1); // the sound device is made ready before a digit can come
    // A second green mark cannot be taken while one is answered.
    f->lblGetal1_Click(f.wachtend(1));
    QCOMPARE(f.kleur(f.getal(f.wachtend(1))), QColor(0, 255, 0));

    QTest::mouseClick(f.knop(0), Qt::LeftButton);
    QCOMPARE(f.kleur(f.getal(plaats)), QColor(192, 0, 0));
    QCOMPARE(f.getal(plaats)->text(), QStringLiteral("?"));
    QCOMPARE(f.label("lblScore")->text(), QStringLiteral("0"));
    QCOMPARE(f.label("lblScore3")->text(), QStringLiteral("0"));
    QCOMPARE(f.t.sound.played, QList<QByteArray>{"FOUT"});
    QVERIFY(f.t.cage.isConfined());

    const int juist = f->spel().txtGetal1()[plaats];
    QTest::mouseClick(f.knop(juist), Qt::LeftButton);
    QCOMPARE(f.kleur(f.getal(plaats)), QColor(0, 0, 128));
    QCOMPARE(f.getal(plaats)->text(), QString::number(juist));
    QCOMPARE(f.label("lblScore")->text(), QStringLiteral("1"));
    QCOMPARE(f.label("lbl03")->text(), QStringLiteral("punt."));
    QVERIFY(!f.knop(juist)->isEnabled());
    QVERIFY(!f.t.cage.isConfined());
    QCOMPARE(f.t.sound.played.size(), 1); // a right digit that does not solve the sum is silent
}

void TstAntwoorden::opgelosteSomInVolgorde_data()
{
    QTest::addColumn<int>("nummer");
    QTest::newRow("drie") << 1;
    QTest::newRow("vier") << 2;
    QTest::newRow("vijf") << 3;
}

void TstAntwoorden::opgelosteSomInVolgorde()
{
    QFETCH(int, nummer);
    SchermFixture f(nummer, QStringLiteral("Bob"));
    f.toon();
    const QString scores = f.map.filePath(QStringLiteral("Data/Rekenuil.sco"));
    const int trekkingenVoor = f.t.random.position;
    QStringList gezienBijBericht;
    f.t.dialogs.onMessage = [&] {
        gezienBijBericht << f.label("lblScore2")->text() << QString::number(f.t.sound.played.size())
                         << QString::number(QFile::exists(scores)) << QString::number(f.t.cage.isConfined())
                         << QString::number(f.t.random.position > trekkingenVoor);
    };
    f.t.log.entries.clear();
    for (int k = 0; k < f->spel().n(); ++k) {
        const int plaats = f.wachtend();
        f->lblGetal1_Click(plaats);
        f->cmdCijfer_Click(f->spel().txtGetal1()[plaats]);
    }
    QStringList verwacht;
    for (int k = 0; k < f->spel().n(); ++k)
        verwacht << QStringLiteral("cage") << QStringLiteral("record:antwoord") << QStringLiteral("free");
    verwacht.removeLast();
    verwacht.removeLast();
    verwacht << QStringLiteral("sound:GOED") << QStringLiteral("record:antwoord") << QStringLiteral("record:som")
             << QStringLiteral("message") << QStringLiteral("free");
    QCOMPARE(f.t.log.entries, verwacht);
    // Counted before the sound, the box after it, the score written and the next sum dealt after the
    // box, the cage lifted last.
    QCOMPARE(gezienBijBericht, (QStringList{"1", "1", "0", "1", "0"}));
    // The result enters the empty table, and the box says so.
    QCOMPARE(f.t.dialogs.messages, QStringList{QStringLiteral("Proficiat ! Je hebt de som opgelost !\r\n\r\nProbeer de "
                                                              "volgende eens.\r\n\r\nJe staat op het puntenbord!")});
    QCOMPARE(f.t.dialogs.messageOver.value(0), f->findChild<QWidget*>(QStringLiteral("Frame1")));
    QFile bestand(scores);
    QVERIFY(bestand.open(QIODevice::ReadOnly));
    const QList<QByteArray> regels = bestand.readAll().split('\n');
    QCOMPARE(regels.value(0), QByteArray("BOB\r"));
    QCOMPARE(regels.value(1), QByteArray(" 1 \r"));
    QCOMPARE(regels.value(2), " " + QByteArray::number(f->spel().n()) + " \r");
    QCOMPARE(regels.value(3), " " + QByteArray::number(f->spel().n()) + " \r");
    // A new sum was dealt: fresh draws, every column waiting again, and a sum that adds up.
    QVERIFY(f.t.random.position > trekkingenVoor);
    QCOMPARE(f.wachtend(f->spel().n() - 1) >= 0 && f.wachtend(f->spel().n()) < 0, true);
    QCOMPARE(f->spel().txtGetalA().toInt() + f->spel().txtGetalB().toInt(), f->spel().txtGetalC().toInt());
    QCOMPARE(f->spel().txtOpgelost(), 0);
    QCOMPARE(f.label("lbl04")->text(), QStringLiteral("Er werd reeds"));
    QCOMPARE(f.label("lblScore2")->text(), QStringLiteral("1"));
}

void TstAntwoorden::scoreNietBewaard_data()
{
    QTest::addColumn<QString>("wat");
    QTest::addColumn<QString>("reden");
    QTest::newRow("alleen-lezen") << QStringLiteral("alleen-lezen")
                                  << QStringLiteral("Het scorebestand mag niet worden veranderd.");
    QTest::newRow("map op zijn plaats") << QStringLiteral("map")
                                        << QStringLiteral("Op de plaats van het scorebestand staat een map.");
}

// A result that should enter the table but cannot be kept: the child is told why, after the
// congratulation and before the next sum, and the table stays as it was.
void TstAntwoorden::scoreNietBewaard()
{
    QFETCH(QString, wat);
    QFETCH(QString, reden);
    SchermFixture f(2);
    f.toon();
    const QString scores = f.map.filePath(QStringLiteral("Data/Rekenuil.sco"));
    QByteArray voor;
    if (wat == QStringLiteral("map")) {
        QVERIFY(QDir().mkpath(scores));
    } else {
        voor = "A\r\n 1 \r\n 3 \r\n 0 \r\n";
        f.schrijf(QStringLiteral("Data/Rekenuil.sco"), voor);
        QVERIFY(QFile::setPermissions(scores, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    f.losOp();
    QCOMPARE(f.t.dialogs.messages,
             (QStringList{QStringLiteral("Proficiat ! Je hebt de som opgelost !\r\n\r\nProbeer de volgende eens."),
                          QStringLiteral("Je score kon niet op het puntenbord bewaard worden.\r\n\r\n") + reden}));
    // The congratulation, then the word about the score, both while the pointer is still held.
    QCOMPARE(f.t.log.entries.mid(f.t.log.entries.size() - 3), (QStringList{"message", "message", "free"}));
    QCOMPARE(f.t.dialogs.messageOver.value(1), f->findChild<QWidget*>(QStringLiteral("Frame1")));
    if (!voor.isEmpty()) {
        QFile bestand(scores);
        QVERIFY(bestand.open(QIODevice::ReadOnly));
        QCOMPARE(bestand.readAll(), voor);
    }
    // The game goes on with a fresh sum.
    QCOMPARE(f->spel().txtOpgelost(), 0);
    QCOMPARE(f->spel().sommen(), 1);
}

void TstAntwoorden::zweefkleuren()
{
    SchermFixture f(2);
    f.toon();
    f->lblGetal1_Click(f.wachtend());
    auto beweeg = [&](QWidget* w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    auto kleuren = [&] {
        QString s;
        for (int d = 0; d <= 9; ++d)
            s += f.knopKleur(d) == QColor(0, 255, 255) ? QLatin1Char('C') : QLatin1Char('y');
        return s;
    };
    beweeg(f.knop(3));
    QCOMPARE(kleuren(), QStringLiteral("yyyCyyyyyy"));
    beweeg(f.knop(7));
    QCOMPARE(kleuren(), QStringLiteral("yyyyyyyCyy"));
    beweeg(f->findChild<QWidget*>(QStringLiteral("Frame1")));
    beweeg(f.getal(0));
    beweeg(f.label("imgHelp"));
    QCOMPARE(kleuren(), QStringLiteral("yyyyyyyCyy"));
    beweeg(f.scherm.get());
    QCOMPARE(kleuren(), QStringLiteral("yyyyyyyyyy"));
}

void TstAntwoorden::toetsenbord()
{
    SchermFixture f(2);
    f.toon();
    // Tab walks the waiting marks column by column; digits do nothing while no mark is chosen.
    QTest::keyClick(f.scherm.get(), Qt::Key_5);
    QCOMPARE(f.t.sound.played.size(), 0);
    int opgelost = 0;
    while (f->spel().sommen() == 0) {
        QTest::keyClick(f.scherm.get(), Qt::Key_Tab);
        QTest::keyClick(f.scherm.get(), Qt::Key_Space);
        const int plaats = f->spel().txtKeuze();
        QCOMPARE(f.kleur(f.getal(plaats)), QColor(0, 0, 255));
        const int juist = f->spel().txtGetal1()[plaats];
        QTest::keyClick(f.scherm.get(), Qt::Key(Qt::Key_0 + juist % 9 + 1), Qt::KeypadModifier); // wrong
        QCOMPARE(f.kleur(f.getal(plaats)), QColor(192, 0, 0));
        QTest::keyClick(f.scherm.get(), Qt::Key(Qt::Key_0 + juist));
        ++opgelost;
        QVERIFY(opgelost <= 4);
    }
    QCOMPARE(opgelost, 4);
    QCOMPARE(f.t.dialogs.messages.size(), 1);
    QCOMPARE(f.label("lblScore")->text(), QStringLiteral("1"));
    QCOMPARE(f.t.sound.played.size(), 5);
}

// 1234 + 5678: every answer recorded after its sound and before the score is saved, with the kind of
// column it was given in.
void TstAntwoorden::voortgangNaElkAntwoord()
{
    SchermFixture f(2, QStringLiteral("Bob"));
    f.toon();
    QCOMPARE(f->spel().txtGetalA() + f->spel().txtGetalB(), QStringLiteral("12345678"));
    QCOMPARE(f.t.voortgang.sessies, QStringList{"begin BOB 4"});
    const QString scores = f.map.filePath(QStringLiteral("Data/Rekenuil.sco"));
    QStringList scoreBijOpname;
    f.t.voortgang.onRecord = [&] { scoreBijOpname << QString::number(QFile::exists(scores)); };
    // Place -> column from the right, top, carry in, carry out.
    const QHash<int, QString> soort{{0, "4 boven 0 0"}, {1, "3 boven 1 0"}, {2, "2 boven 1 1"}, {3, "1 boven 0 1"},
                                    {4, "4 onder 0 0"}, {5, "3 onder 1 0"}, {6, "2 onder 1 1"}, {7, "1 onder 0 1"}};
    QStringList verwacht;
    const int eerste = f.wachtend();
    const int fout = f->spel().txtGetal1()[eerste] % 9 + 1;
    f->lblGetal1_Click(eerste);
    f->cmdCijfer_Click(fout);
    QCOMPARE(f.t.log.entries, (QStringList{"cage", "sound:FOUT", "record:antwoord"}));
    verwacht << soort[eerste] + QStringLiteral(" %1 %2 fout eerste").arg(fout).arg(f->spel().txtGetal1()[eerste]);
    for (int k = 0; k < 4; ++k) {
        const int plaats = k == 0 ? eerste : f.wachtend();
        const int juist = f->spel().txtGetal1()[plaats];
        if (k > 0)
            f->lblGetal1_Click(plaats);
        f->cmdCijfer_Click(juist);
        verwacht << soort[plaats] + QStringLiteral(" %1 %1 goed %2").arg(juist).arg(k == 0 ? "later" : "eerste");
    }
    QStringList gezien;
    for (const Antwoord& a : f.t.voortgang.antwoorden) {
        QCOMPARE(a.speler, QStringLiteral("BOB"));
        QCOMPARE(a.cijfers, 4);
        QVERIFY(a.ms >= 0 && a.tijd > 1700000000000);
        gezien << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                      .arg(a.kolom)
                      .arg(a.boven ? "boven" : "onder")
                      .arg(int(a.onthoudenIn))
                      .arg(int(a.onthoudenUit))
                      .arg(a.gegeven)
                      .arg(a.juist)
                      .arg(a.goed ? "goed" : "fout")
                      .arg(a.eerste ? "eerste" : "later");
    }
    QCOMPARE(gezien, verwacht);
    // The 2 of ? + 6 + 1 = 9 answered 3: the carry forgotten; the right digit came after that hint.
    QCOMPARE(eerste, 1);
    QStringList fouten;
    for (const Antwoord& a : f.t.voortgang.antwoorden)
        fouten << QStringLiteral("%1 %2").arg(a.fout).arg(a.hulp);
    QCOMPARE(fouten, (QStringList{"onthouden_vergeten 0", " 1", " 0", " 0", " 0"}));
    QCOMPARE(f.t.voortgang.sommen.size(), 1);
    const OpgelosteSom& som = f.t.voortgang.sommen.at(0);
    QCOMPARE(som.speler, QStringLiteral("BOB"));
    QCOMPARE(som.cijfers, 4);
    QCOMPARE(som.punten, 4); // one lost at 0 points, four won
    QCOMPARE(som.fouten, 1);
    QVERIFY(som.ms >= 0);
    // Every record came before the score table was written.
    QCOMPARE(scoreBijOpname, QStringList(6, QStringLiteral("0")));
    QVERIFY(QFile::exists(scores));
    f.scherm.reset();
    QCOMPARE(f.t.voortgang.sessies, (QStringList{"begin BOB 4", "einde 1"}));
}

QTEST_MAIN(TstAntwoorden)
#include "tst_antwoorden.moc"
