#pragma once

#include "CursorCage.h"
#include "Dialogs.h"
#include "LinkOpener.h"
#include "MediaPlayer.h"
#include "Platform.h"
#include "RandomSource.h"
#include "SoundPlayer.h"
#include "Spraak.h"
#include "Voortgang.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <random>

// One log that every double writes to, so a test can assert the order of steps across them.
struct EventLog {
    QStringList entries;
    void add(const QString& entry) { entries.append(entry); }
};

// Hands out a fixed sequence of numbers; after the end it starts again from the beginning.
class SequenceRandom final : public RandomSource {
public:
    QList<double> values;
    int position = 0;
    int seeds = 0;
    void seedFromClock() override { ++seeds; }
    double next() override;
};

class ScriptedDialogs final : public Dialogs {
public:
    explicit ScriptedDialogs(EventLog& log) : log_(log) {}
    QStringList answers;             // answers to askText in order; empty text stands for Cancel
    QStringList prompts;             // title + "|" + prompt of every askText
    QStringList messages;            // text of every message box
    QList<QWidget*> messageOver;     // the widget each box was centred over
    QList<QSize> feestKnop;          // the least size of the OK button of each box after a solved sum
    std::function<void()> onMessage; // runs while a message box is "open"
    std::function<void()> onAsk;     // runs while the prompt is "open"

    QString askText(QWidget* parent, const QString& title, const QString& prompt) override;
    void message(QWidget* parent, const QString& text, Icon icon = Icon::None, QWidget* over = nullptr) override;
    // Kept as a message box, with the size asked of its button beside it.
    void feest(QWidget* parent, const QString& text, QWidget* over, QSize knop) override;

private:
    EventLog& log_;
};

// Says nothing aloud: keeps what would be said, and logs it. Falling silent is logged only when
// something was being said, so that a game that reads nothing aloud logs nothing of it.
class RecordingSpraak final : public Spraak {
public:
    explicit RecordingSpraak(EventLog& log) : log_(log) {}
    QStringList gezegd;
    QString waarom; // what waaromNiet answers; empty: Dutch can be spoken
    bool spreekt = false;
    // When set, `bereidVoor` keeps its callbacks here until the test runs them (a service still
    // being reached).
    bool laatWachten = false;
    QList<std::function<void()>> wachtend;
    QString waaromNiet() override { return waarom; }
    void bereidVoor(std::function<void()> klaar) override
    {
        if (laatWachten)
            wachtend.append(std::move(klaar));
        else
            klaar();
    }
    void zeg(const QString& tekst) override;
    void zwijg() override;

private:
    EventLog& log_;
};

class RecordingSoundPlayer final : public SoundPlayer {
public:
    explicit RecordingSoundPlayer(EventLog& log) : log_(log) {}
    QList<QByteArray> played;
    int prepared = 0;
    void playSync(const QByteArray& wav) override;
    void prepare() override { ++prepared; }

private:
    EventLog& log_;
};

class FakeMediaPlayer final : public MediaPlayer {
public:
    explicit FakeMediaPlayer(EventLog& log) : log_(log) {}
    QString file;
    int count = 20;
    int state = Stopped;
    void setFileName(const QString& path) override;
    QString fileName() const override { return file; }
    void setPlayCount(int c) override { count = c; }
    int playCount() const override { return count; }
    int playState() const override { return state; }
    void play() override;
    void stop() override;

private:
    EventLog& log_;
};

class FakeCursorCage final : public CursorCage {
public:
    explicit FakeCursorCage(EventLog& log) : log_(log) {}
    QWidget* area = nullptr;
    void confine(QWidget* a) override;
    void release() override;
    bool isConfined() const override { return area != nullptr; }

private:
    EventLog& log_;
};

class FakeLinks final : public LinkOpener {
public:
    QList<QUrl> opened;
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
};

// Keeps what the game records, and logs each record.
class RecordingVoortgang final : public Voortgang {
public:
    explicit RecordingVoortgang(EventLog& log) : log_(log) {}
    QList<Antwoord> antwoorden;
    QList<OpgelosteSom> sommen;
    QStringList sessies;            // "begin <speler> <cijfers>" and "einde <number>"
    std::function<void()> onRecord; // runs as each answer or sum is recorded
    void neemOp(Stuk stuk) override;
    QStringList voorlezenGekozen; // "<speler> aan" or "<speler> uit"

private:
    EventLog& log_;
};

// Everything a screen needs, as doubles.
struct TestPlatform {
    EventLog log;
    SequenceRandom random;
    ScriptedDialogs dialogs{log};
    RecordingSoundPlayer sound{log};
    FakeMediaPlayer media{log};
    FakeCursorCage cage{log};
    FakeLinks links;
    RecordingVoortgang voortgang{log};
    RecordingSpraak spraak{log};
    Platform platform() { return Platform{dialogs, random, sound, media, cage, links, voortgang, &spraak}; }
};

// A reproducible stream of uniform numbers, for properties checked over many draws.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    int seeds = 0;
    void seedFromClock() override { ++seeds; }
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937 engine_;
};
