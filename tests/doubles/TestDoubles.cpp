/*
 * Records what the game asks of its dialogs, speech, sound, music, cursor and progress services,
 * without carrying it out. The recording doubles keep details in public fields and add short
 * entries to one EventLog, held by reference, which must therefore outlive them. Callbacks run
 * after the call has been stored and logged, so a test can inspect the state from inside them.
 */
#include "TestDoubles.h"

double SequenceRandom::next()
{
    // Also keeps the remainder below from dividing by zero. With three values, position 4 gives
    // values[1].
    if (values.isEmpty())
        return 0.0;
    const double v = values.at(position % values.size());
    ++position;
    return v;
}

QString ScriptedDialogs::askText(QWidget*, const QString& title, const QString& prompt)
{
    prompts.append(title + QLatin1Char('|') + prompt);
    log_.add(QStringLiteral("ask"));
    if (onAsk)
        onAsk();
    // The answer is taken after onAsk has run, so the callback can still supply it.
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

void ScriptedDialogs::message(QWidget*, const QString& text, Icon, QWidget* over)
{
    messages.append(text);
    messageOver.append(over);
    log_.add(QStringLiteral("message"));
    if (onMessage)
        onMessage();
}

void ScriptedDialogs::feest(QWidget* parent, const QString& text, QWidget* over, QSize knop)
{
    // Stored before message() runs, so onMessage already finds the size.
    feestKnop.append(knop);
    message(parent, text, Icon::None, over);
}

void RecordingSpraak::zeg(const QString& tekst)
{
    // Like the real service, says nothing where Dutch cannot be spoken.
    if (!waarom.isEmpty())
        return;
    gezegd.append(tekst);
    spreekt = true;
    log_.add(QStringLiteral("zeg:") + tekst);
}

void RecordingSpraak::zwijg()
{
    if (spreekt)
        log_.add(QStringLiteral("zwijg"));
    spreekt = false;
}

void RecordingSoundPlayer::playSync(const QByteArray& wav)
{
    played.append(wav);
    log_.add(QStringLiteral("sound:") + QString::fromLatin1(wav.left(16)));
}

void FakeMediaPlayer::setFileName(const QString& path)
{
    file = path;
    // A new file ends playback without logging a stop.
    state = Stopped;
    log_.add(QStringLiteral("file:") + path.section(QLatin1Char('/'), -1));
}

void FakeMediaPlayer::play()
{
    state = Playing;
    log_.add(QStringLiteral("play"));
}

void FakeMediaPlayer::stop()
{
    state = Stopped;
    log_.add(QStringLiteral("stop"));
}

void FakeCursorCage::confine(QWidget* a)
{
    area = a;
    log_.add(QStringLiteral("cage"));
}

void FakeCursorCage::release()
{
    area = nullptr;
    log_.add(QStringLiteral("free"));
}

void RecordingVoortgang::neemOp(Stuk stuk)
{
    if (const auto* a = std::get_if<Antwoord>(&stuk)) {
        antwoorden.append(*a);
        log_.add(QStringLiteral("record:antwoord"));
    } else if (const auto* s = std::get_if<OpgelosteSom>(&stuk)) {
        sommen.append(*s);
        log_.add(QStringLiteral("record:som"));
    } else if (const auto* b = std::get_if<SessieBegin>(&stuk)) {
        sessies.append(QStringLiteral("begin %1 %2").arg(b->speler).arg(b->cijfers));
        // Session and read-aloud records return early: they are kept, but neither logged nor
        // passed to onRecord.
        return;
    } else if (const auto* v = std::get_if<Voorlezen>(&stuk)) {
        voorlezenGekozen << v->speler + (v->aan ? QStringLiteral(" aan") : QStringLiteral(" uit"));
        return;
    } else if (const auto* e = std::get_if<SessieEinde>(&stuk)) {
        sessies.append(QStringLiteral("einde %1").arg(e->id));
        return;
    } else {
        return;
    }
    if (onRecord)
        onRecord();
}
