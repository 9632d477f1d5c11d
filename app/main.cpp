#include "Bureaublad.h"
#include "Melding.h"
#include "ClockRandom.h"
#include "Configuratie.h"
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
#include "QtSpraak.h"
#include "Rapport.h"
#include "Schaal.h"
#include "Schermen.h"
#include "Speler.h"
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
    meldFout(regel);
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
    // As the game writes the name: cleaned, cut and in upper case.
    const QString kind = Speler(QString::fromLocal8Bit(naam.c_str())).tekst();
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
    if (const CsvExport::Uitkomst u = Rapport::schrijf(o, QFile::decodeName(bestand.c_str())); !u.gelukt) {
        meld(u.melding);
        return 1;
    }
    return 0;
}

// The class's page as a PDF from the class database, without a display: the last 30 days.
int rapportKlas(int argc, char** argv, const std::string& bestand, const KlasInstelling& instelling)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::optional<KlasInstelling> klas = Klasopdrachten::ingesteld(instelling);
    if (!klas)
        return 1;
    const Lezer::Lijst lijst =
        KlasLezer(klas->verbinding).kinderen(Tijdvakken::Periode::DertigDagen, QDate::currentDate());
    if (!lijst.gelezen) {
        meld(lijst.melding);
        return 1;
    }
    if (const CsvExport::Uitkomst u = Rapport::schrijfKlas(lijst, QFile::decodeName(bestand.c_str())); !u.gelukt) {
        meld(u.melding);
        return 1;
    }
    return 0;
}

// The class database's tables, made by whoever owns that database.
int klasInit(int argc, char** argv, const KlasInstelling& instelling)
{
    QCoreApplication app(argc, argv);
    const std::optional<KlasInstelling> klas = Klasopdrachten::ingesteld(instelling);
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
int klasBeheer(int argc, char** argv, const Opdrachtregel::Keuze& keuze, const KlasInstelling& instelling,
               const Configuratie& configuratie)
{
    QCoreApplication app(argc, argv);
    const std::optional<KlasInstelling> klas = Klasopdrachten::ingesteld(instelling);
    if (!klas)
        return 1;
    if (keuze.start == Opdrachtregel::Keuze::Start::KlasOpruimen)
        return Klasopdrachten::opruimen(klas->verbinding, configuratie.bewarenMaanden().value_or(0), std::cout);
    return Klasopdrachten::wis(klas->verbinding, keuze.naam, keuze.ja, ::isatty(STDIN_FILENO) == 1, std::cin,
                               std::cout);
}
} // namespace

int main(int argc, char** argv)
{
    Opdrachtregel::Keuze keuze;
    if (const std::optional<int> klaar = Opdrachtregel::verwerk(argc, argv, std::cout, std::cerr, &keuze))
        return *klaar;
    // The settings, read once for the whole run; what they leave out is said here, once.
    const Configuratie configuratie = Configuratie::lees();
    for (const QString& melding : configuratie.meldingen())
        meld(melding);
    const KlasInstelling klas = KlasInstelling::uit(configuratie);
    if (keuze.start == Opdrachtregel::Keuze::Start::Export)
        return exporteer(argc, argv, keuze.bestand);
    if (keuze.start == Opdrachtregel::Keuze::Start::KlasInit)
        return klasInit(argc, argv, klas);
    if (keuze.start == Opdrachtregel::Keuze::Start::KlasOpruimen || keuze.start == Opdrachtregel::Keuze::Start::KlasWis)
        return klasBeheer(argc, argv, keuze, klas, configuratie);
    if (keuze.start == Opdrachtregel::Keuze::Start::Rapport)
        return rapport(argc, argv, keuze.naam, keuze.bestand);
    if (keuze.start == Opdrachtregel::Keuze::Start::RapportKlas)
        return rapportKlas(argc, argv, keuze.bestand, klas);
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
    QtDialogs dialogs;
    ClockRandom random;
    if (keuze.start == Opdrachtregel::Keuze::Start::Voortgang) {
        // The menu entry is the adults', but a child can click it too.
        Poortvraag poort;
        if (configuratie.poort() && !poort.vraag(dialogs, random, nullptr)) {
            meld(QStringLiteral("het antwoord klopt niet; de voortgang blijft dicht"));
            return 1;
        }
        frmVoortgang voortgang(ProgramFolder::voortgangFile(), QDate::currentDate(), nullptr, klas);
        voortgang.poort = [&] { return poort.vraag(dialogs, random, &voortgang); };
        voortgang.show();
        return app.exec();
    }
    DeferredAudio audio;
    DesktopCursorCage cage;
    DesktopLinks links;
    if (!klas.melding.isEmpty())
        meld(klas.melding);
    KlasZender::Instelling naarKlas;
    naarKlas.verbinding = klas.verbinding;
    Vastlegging voortgang(ProgramFolder::voortgangFile(), {}, naarKlas);
    voortgang.zetBewaren(configuratie.bewarenMaanden().value_or(0));
    QtSpraak spraak;
    const Platform platform{dialogs, random, audio, audio, cage, links, voortgang, &spraak};

    Schermen schermen(platform);
    schermen.geluidStil = [&audio] { return audio.stil(); };
    schermen.configuratie = configuratie;
    schermen.voortgangAan = configuratie.voortgangInSpel();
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
