#include "Beheer.h"
#include "Bureaublad.h"
#include "ClockRandom.h"
#include "CsvExport.h"
#include "DeferredAudio.h"
#include "DesktopCursorCage.h"
#include "DesktopLinks.h"
#include "KlasInstelling.h"
#include "KlasSchema.h"
#include "Klasopdrachten.h"
#include "Lezer.h"
#include "Opdrachtregel.h"
#include "Pictures.h"
#include "Poortvraag.h"
#include "ProgramFolder.h"
#include "QtDialogs.h"
#include "Rapport.h"
#include "Schaal.h"
#include "Schermen.h"
#include "Vastlegging.h"
#include "VensterWacht.h"
#include "frmVoortgang.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include <unistd.h>

namespace {
void meld(const QString& regel)
{
    std::cerr << "rekenuil: " << regel.toLocal8Bit().constData() << std::endl;
}

// The learning record as CSV, without a display.
int exporteer(int argc, char** argv, const std::string& bestand)
{
    QCoreApplication app(argc, argv);
    const CsvExport::Uitkomst u =
        CsvExport::logboek(ProgramFolder::voortgangFile(), QFile::decodeName(bestand.c_str()));
    if (!u.gelukt) {
        meld(u.melding);
        return 1;
    }
    return 0;
}

// One child's page as a PDF, without a display: the last 30 days, as the view opens.
int rapport(int argc, char** argv, const std::string& naam, const std::string& bestand)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString kind = QString::fromLocal8Bit(naam.c_str()).toUpper();
    const Overzicht o =
        EigenLezer(ProgramFolder::voortgangFile()).kind(kind, Tijdvakken::Periode::DertigDagen, QDate::currentDate());
    if (!o.gelezen) {
        meld(QStringLiteral("de voortgang kan niet gelezen worden"));
        return 1;
    }
    if (!o.laatstGespeeld.isValid()) {
        meld(QStringLiteral("%1 heeft op deze computer nog niet gespeeld").arg(kind));
        return 1;
    }
    if (!Rapport::schrijf(o, QFile::decodeName(bestand.c_str()))) {
        meld(QStringLiteral("de pagina kan niet bewaard worden in ") + QFile::decodeName(bestand.c_str()));
        return 1;
    }
    return 0;
}

// What the school decided for its computers; the one place that reads it.
Beheer beheer()
{
    const Beheer b = Beheer::lees(KlasInstelling::bestand());
    if (!b.melding.isEmpty())
        meld(b.melding);
    return b;
}

// The class's page as a PDF from the class database, without a display: the last 30 days.
int rapportKlas(int argc, char** argv, const std::string& bestand)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::optional<KlasInstelling> klas = Klasopdrachten::ingesteld();
    if (!klas)
        return 1;
    const Lezer::Lijst lijst =
        KlasLezer(klas->verbinding).kinderen(Tijdvakken::Periode::DertigDagen, QDate::currentDate());
    if (!lijst.gelezen) {
        meld(lijst.melding);
        return 1;
    }
    if (!Rapport::schrijfKlas(lijst, QFile::decodeName(bestand.c_str()))) {
        meld(QStringLiteral("de pagina kan niet bewaard worden in ") + QFile::decodeName(bestand.c_str()));
        return 1;
    }
    return 0;
}

// The class database's tables, made by whoever owns that database.
int klasInit(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<KlasInstelling> klas = Klasopdrachten::ingesteld();
    if (!klas)
        return 1;
    const KlasSchema::Uitkomst u = KlasSchema::maak(klas->verbinding);
    if (u.staat != KlasSchema::Staat::Ok) {
        meld(u.detail.isEmpty() ? u.melding : u.melding + QStringLiteral(" (") + u.detail + QLatin1Char(')'));
        return 1;
    }
    std::cout << "De klasdatabase staat klaar (schema " << KlasSchema::versie << ")." << std::endl;
    return 0;
}

// Old rows off the class database, or one child, with the owner's rights.
int klasBeheer(int argc, char** argv, const Opdrachtregel::Keuze& keuze)
{
    QCoreApplication app(argc, argv);
    const std::optional<KlasInstelling> klas = Klasopdrachten::ingesteld();
    if (!klas)
        return 1;
    if (keuze.start == Opdrachtregel::Keuze::Start::KlasOpruimen)
        return Klasopdrachten::opruimen(klas->verbinding, beheer().bewaren, std::cout);
    return Klasopdrachten::wis(klas->verbinding, keuze.naam, keuze.ja, ::isatty(STDIN_FILENO) == 1, std::cin,
                               std::cout);
}

// Where the learning record goes besides this computer: nowhere unless a class database is set.
KlasZender::Instelling klasVoorVastlegging()
{
    const KlasInstelling klas = KlasInstelling::lees();
    if (!klas.melding.isEmpty())
        meld(klas.melding);
    KlasZender::Instelling k;
    k.verbinding = klas.verbinding;
    return k;
}
} // namespace

int main(int argc, char** argv)
{
    Opdrachtregel::Keuze keuze;
    if (const std::optional<int> klaar = Opdrachtregel::verwerk(argc, argv, std::cout, std::cerr, &keuze))
        return *klaar;
    if (keuze.start == Opdrachtregel::Keuze::Start::Export)
        return exporteer(argc, argv, keuze.bestand);
    if (keuze.start == Opdrachtregel::Keuze::Start::KlasInit)
        return klasInit(argc, argv);
    if (keuze.start == Opdrachtregel::Keuze::Start::KlasOpruimen || keuze.start == Opdrachtregel::Keuze::Start::KlasWis)
        return klasBeheer(argc, argv, keuze);
    if (keuze.start == Opdrachtregel::Keuze::Start::Rapport)
        return rapport(argc, argv, keuze.naam, keuze.bestand);
    if (keuze.start == Opdrachtregel::Keuze::Start::RapportKlas)
        return rapportKlas(argc, argv, keuze.bestand);
    // The font configuration is the largest part of showing the first text: it is read while the
    // program checks the desktop and connects to the display.
    std::thread lettertypen([] {
        FcInit();
        if (FcPattern* arial = FcNameParse(reinterpret_cast<const FcChar8*>("Arial:bold"))) {
            FcConfigSubstitute(nullptr, arial, FcMatchPattern);
            FcDefaultSubstitute(arial);
            FcResult result;
            if (FcPattern* match = FcFontMatch(nullptr, arial, &result))
                FcPatternDestroy(match);
            FcPatternDestroy(arial);
        }
    });
    if (const std::optional<int> klaar = Bureaublad::bereidVoor(std::cerr)) {
        lettertypen.join();
        return *klaar;
    }
    // Only the digit panel needs a native window of its own (the pointer is confined to it);
    // without this, Qt would give every sibling widget one too.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    // Qt's own words (file dialogs, standard buttons) in Dutch, whatever the desktop's language.
    QTranslator qtNederlands;
    if (qtNederlands.load(QStringLiteral("qtbase_nl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtNederlands);
    lettertypen.join();
    Schaal::naStart();
    Bureaublad::naStart();
    QApplication::setApplicationName(QStringLiteral("Reken-uil"));
    QGuiApplication::setDesktopFileName(QStringLiteral("nl.klaver_educatief.rekenuil"));
    const Beheer school = beheer();
    QtDialogs dialogs;
    ClockRandom random;
    if (keuze.start == Opdrachtregel::Keuze::Start::Voortgang) {
        // The menu entry is the adults', but a child can click it too.
        Poortvraag poort;
        if (school.poort && !poort.vraag(dialogs, random, nullptr)) {
            meld(QStringLiteral("het antwoord klopt niet; de voortgang blijft dicht"));
            return 1;
        }
        frmVoortgang voortgang(ProgramFolder::voortgangFile());
        voortgang.poort = [&] { return poort.vraag(dialogs, random, &voortgang); };
        voortgang.show();
        return app.exec();
    }
    DeferredAudio audio;
    DesktopCursorCage cage;
    DesktopLinks links;
    Vastlegging voortgang(ProgramFolder::voortgangFile(), {}, klasVoorVastlegging());
    voortgang.zetBewaren(school.bewaren);
    const Platform platform{dialogs, random, audio, audio, cage, links, voortgang};

    Schermen schermen(platform);
    schermen.geluidStil = [&audio] { return audio.stil(); };
    schermen.klasInstellingen = KlasInstelling::bestand();
    schermen.voortgangAan = school.voortgang;
    QObject::connect(&schermen, &Schermen::eindeProgramma, &app, &QCoreApplication::exit);
    VensterWacht wacht(schermen);
    app.installNativeEventFilter(&wacht);
    schermen.begin();
    // While the splash is on screen: the icon for the later windows, the audio device, well before
    // the music starts, and the learning record. None is needed to show the splash.
    QTimer::singleShot(300, &app, [&audio, &voortgang] {
        QIcon icoon;
        for (int maat : {16, 32, 48, 64, 128, 256})
            icoon.addPixmap(QPixmap::fromImage(Pictures::load(QStringLiteral(":/ui/rekenuil-%1.png").arg(maat))));
        QApplication::setWindowIcon(icoon);
        audio.warmUp();
        voortgang.warmUp();
    });
    const int code = app.exec();
    cage.release();
    return code;
}
