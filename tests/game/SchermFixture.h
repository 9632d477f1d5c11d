#pragma once

#include "ProgramFolder.h"
#include "Rekenscherm.h"
#include "TestDoubles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A game screen on test doubles, in a program folder of its own with two recognisable sounds.
struct SchermFixture {
    QTemporaryDir map;
    TestPlatform t;
    std::unique_ptr<Rekenscherm> scherm;

    explicit SchermFixture(int nummer, const QString& naam = QString())
    {
        ProgramFolder::setOverride(map.path());
        QDir(map.path()).mkpath(QStringLiteral("Geluid"));
        QDir(map.path()).mkpath(QStringLiteral("Data"));
        schrijf(QStringLiteral("Geluid/goed.wav"), "GOED");
        schrijf(QStringLiteral("Geluid/fout.wav"), "FOUT");
        // 1234 + 5678 on the four-digit screen; the rest of the stream keeps dealing.
        t.random.values = {0.0, 0.12, 0.23, 0.34, 0.45, 0.56, 0.67, 0.78, 0.99, 0.5, 0.3};
        scherm = std::make_unique<Rekenscherm>(nummer, naam.isNull() ? Speler() : Speler(naam), t.platform());
    }
    ~SchermFixture() { ProgramFolder::setOverride(QString()); }

    void schrijf(const QString& pad, const QByteArray& bytes)
    {
        QFile f(map.filePath(pad));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    // Shows the screen (running its load) and forgets what the load told the doubles.
    void toon()
    {
        scherm->show();
        t.dialogs.messages.clear();
        t.dialogs.messageOver.clear();
        t.log.entries.clear();
    }
    Rekenscherm* operator->() { return scherm.get(); }
    QLabel* getal(int i) { return scherm->findChild<QLabel*>(QStringLiteral("lblGetal1(%1)").arg(i)); }
    QPushButton* knop(int d) { return scherm->findChild<QPushButton*>(QStringLiteral("cmdCijfer(%1)").arg(d)); }
    QLabel* label(const char* naam) { return scherm->findChild<QLabel*>(QLatin1String(naam)); }
    QColor kleur(QWidget* w) { return w->palette().color(QPalette::WindowText); }
    QColor knopKleur(int d) { return knop(d)->property("kleur").value<QColor>(); }
    // Answers the waiting marks of the sum right until it is solved and the next one dealt.
    void losOp()
    {
        const int sommen = scherm->spel().sommen();
        while (scherm->spel().sommen() == sommen) {
            const int plaats = wachtend();
            scherm->lblGetal1_Click(plaats);
            scherm->cmdCijfer_Click(scherm->spel().txtGetal1()[plaats]);
        }
    }
    int wachtend(int k = 0)
    {
        for (int i = 0, gevonden = 0; i < 2 * scherm->spel().n(); ++i)
            if (scherm->spel().markering(i) == Markering::Wachtend && gevonden++ == k)
                return i;
        return -1;
    }
};
