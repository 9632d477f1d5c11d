// The help text tells the keys that close the screens, and each key it names does close them.
#include "ProgramFolder.h"
#include "TestDoubles.h"
#include "frmGebruik.h"
#include "frmHelp.h"
#include "frmScores.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
QString helpTekst()
{
    QFile f(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Data/Help.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The keys named in the sentences that say how a screen is closed ("... sluit je met ...").
QStringList sluitToetsen(const QString& tekst, const QString& scherm)
{
    static const QRegularExpression toets(QStringLiteral(R"(\b(?:Ctrl|Alt|Shift)\+\S|\bEnter\b|\bEscape\b|\bF\d+\b)"));
    QStringList uit;
    QString alles = tekst;
    alles.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QString& zin : alles.split(QRegularExpression(QStringLiteral(R"([.!?](?:\s|$))")))) {
        if (!zin.contains(QStringLiteral(" sluit")) || !zin.contains(scherm, Qt::CaseInsensitive))
            continue;
        // Only what comes after "sluit": a sentence can name a key for something else before it.
        const QString na = zin.mid(zin.indexOf(QStringLiteral(" sluit")));
        // The keys that open the info screen's links are no keys that close it.
        const QString alleenSluiten = na.left(na.indexOf(QStringLiteral(" Met Tab")));
        for (auto m = toets.globalMatch(alleenSluiten); m.hasNext();)
            uit << m.next().captured();
    }
    return uit;
}

void druk(QWidget* venster, const QString& naam)
{
    QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : venster;
    if (naam == QLatin1String("Enter"))
        QTest::keyClick(doel, Qt::Key_Return);
    else if (naam == QLatin1String("Escape"))
        QTest::keyClick(doel, Qt::Key_Escape);
    else
        QTest::keySequence(doel, QKeySequence::fromString(naam));
}
} // namespace

class TstHelpTekst : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { ProgramFolder::setOverride(map_.path()); }
    void cleanup() { ProgramFolder::setOverride(QString()); }
    void toetsenSluiten_data();
    void toetsenSluiten();

private:
    QTemporaryDir map_;
};

void TstHelpTekst::toetsenSluiten_data()
{
    QTest::addColumn<QString>("scherm");
    QTest::addColumn<QString>("toets");
    const QString tekst = helpTekst();
    QVERIFY(!tekst.isEmpty());
    for (const char* scherm : {"puntenbord", "info-scherm", "uitleg"}) {
        const QStringList toetsen = sluitToetsen(tekst, QLatin1String(scherm));
        QVERIFY2(!toetsen.isEmpty(), scherm); // the text tells how every screen is closed
        for (const QString& t : toetsen)
            QTest::addRow("%s %s", scherm, qPrintable(t)) << QString::fromLatin1(scherm) << t;
    }
}

void TstHelpTekst::toetsenSluiten()
{
    QFETCH(QString, scherm);
    QFETCH(QString, toets);
    FakeLinks links;
    std::unique_ptr<ZijScherm> zij;
    if (scherm == QLatin1String("puntenbord"))
        zij = std::make_unique<frmScores>();
    else if (scherm == QLatin1String("info-scherm"))
        zij = std::make_unique<frmGebruik>(links);
    if (zij) {
        QSignalSpy terug(zij.get(), &ZijScherm::terug);
        zij->show();
        QVERIFY(QTest::qWaitForWindowActive(zij.get()));
        druk(zij.get(), toets);
        QTRY_COMPARE(terug.size(), 1); // an access key presses its button a moment later
        QVERIFY(links.opened.isEmpty());
        return;
    }
    QPointer<frmHelp> help = new frmHelp;
    help->setAttribute(Qt::WA_DeleteOnClose);
    help->show();
    QVERIFY(QTest::qWaitForWindowActive(help));
    druk(help, toets);
    QTRY_VERIFY(help.isNull());
}

QTEST_MAIN(TstHelpTekst)
#include "tst_helptekst.moc"
