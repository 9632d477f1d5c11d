// Records a few answers into a store, then sends them to a class database and kills itself with
// SIGKILL at the step of the batch its third argument names: a program killed mid-batch, for real.
//   klas_afbreker STORE CONNECTION ingevoegd|vastgelegd
#include "KlasZender.h"
#include "OpslagKit.h"
#include "Schrijver.h"

#include <QCoreApplication>

#include <csignal>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString pad = QString::fromLocal8Bit(argv[1]);
    const KlasZender::Fase fase =
        qstrcmp(argv[3], "ingevoegd") == 0 ? KlasZender::Fase::Ingevoegd : KlasZender::Fase::Vastgelegd;
    {
        Schrijver s(pad, {}, Schrijver::Haken{}, QStringLiteral("afbreker-") + QLatin1String(argv[3]));
        for (int i = 0; i < 5; ++i)
            s.antwoord(OpslagKit::antwoord(QStringLiteral("OLIVIER"), 7000 + i, 1 + i % 4));
    }
    KlasZender::Instelling instelling;
    instelling.verbinding = QString::fromLocal8Bit(argv[2]);
    KlasZender z(pad, instelling, {});
    z.zetOnderbreking([fase](KlasZender::Fase f) {
        if (f == fase)
            ::kill(::getpid(), SIGKILL);
        return true;
    });
    z.stuur();
    return 3; // not killed: the step was never reached
}
