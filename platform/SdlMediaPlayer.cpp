#include "SdlMediaPlayer.h"

#include "AudioEngine.h"

#include <QFile>
#include <QFileInfo>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <climits>

namespace {
struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

// A tune is a few kilobytes; anything far larger is not one of ours.
constexpr qint64 maxTuneBytes = 4 << 20;

quint32 bigEndian32(const QByteArray& bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

quint16 bigEndian16(const QByteArray& bytes, qsizetype at)
{
    return quint16(static_cast<unsigned char>(bytes.at(at)) << 8 | static_cast<unsigned char>(bytes.at(at + 1)));
}

// A RIFF file of the soundfont kind; SDL's mixer would take a missing path without complaint.
bool isSoundFont(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "sfbk";
}
} // namespace

// The loaded tune and the bytes it was read from.
struct SdlMediaPlayer::Tune {
    QByteArray bytes;
    std::unique_ptr<Mix_Music, MusicFree> music;
};

SdlMediaPlayer::SdlMediaPlayer(AudioEngine& engine, const QStringList& soundFonts) : engine_(engine)
{
    for (const QString& candidate : soundFonts) {
        if (isSoundFont(candidate)) {
            soundFont_ = candidate;
            break;
        }
    }
    if (!soundFont_.isEmpty() && engine_.available())
        Mix_SetSoundFonts(soundFont_.toLocal8Bit().constData());
}

SdlMediaPlayer::~SdlMediaPlayer()
{
    stop();
    ++generation_;
    for (auto& worker : workers_)
        worker.wait();
    tune_.reset();
    spare_.reset();
}

QStringList SdlMediaPlayer::defaultSoundFonts()
{
    return {QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"), QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2")};
}

bool SdlMediaPlayer::isMidi(const QByteArray& bytes)
{
    if (bytes.size() < 14 || !bytes.startsWith("MThd") || bigEndian32(bytes, 4) != 6)
        return false;
    const quint16 format = bigEndian16(bytes, 8);
    const quint16 tracksDeclared = bigEndian16(bytes, 10);
    const quint16 division = bigEndian16(bytes, 12);
    if (format > 2 || tracksDeclared == 0 || division == 0)
        return false;
    int tracks = 0;
    qsizetype at = 14;
    while (bytes.size() - at >= 8) {
        const quint32 length = bigEndian32(bytes, at + 4);
        if (length > quint64(bytes.size() - at - 8))
            return false;
        if (bytes.mid(at, 4) == "MTrk")
            ++tracks;
        at += 8 + qsizetype(length);
    }
    return tracks >= tracksDeclared;
}

void SdlMediaPlayer::setFileName(const QString& path)
{
    stop();
    // The same tune again (the start sequence sets it twice) keeps the opened one.
    if (path == fileName_ && (tune_ || opening_))
        return;
    // The tune before stays until the next one is open: while a tune holds the soundfont, the
    // synthesiser shares its samples with the next tune, which then opens several times faster.
    if (tune_)
        spare_ = std::move(tune_);
    ++generation_;
    opening_ = false;
    fileName_ = path;
}

// Reads and checks the tune here, and lets a worker thread open it in the synthesiser; a tune
// that cannot play is never opened and leaves the player stopped.
void SdlMediaPlayer::open()
{
    if (!engine_.available() || soundFont_.isEmpty() || fileName_.isEmpty())
        return;
    QFile file(fileName_);
    if (!QFileInfo(fileName_).isFile() || file.size() > maxTuneBytes || !file.open(QIODevice::ReadOnly))
        return;
    auto tune = std::make_shared<Tune>();
    tune->bytes = file.readAll();
    if (!isMidi(tune->bytes))
        return;
    std::erase_if(workers_, [](const std::future<void>& w) {
        return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    opening_ = true;
    wantPlay_ = true;
    const quint64 generation = generation_;
    workers_.push_back(std::async(std::launch::async, [this, tune, generation] {
        SDL_RWops* stream = SDL_RWFromConstMem(tune->bytes.constData(), int(tune->bytes.size()));
        tune->music.reset(Mix_LoadMUSType_RW(stream, MUS_MID, 1));
        QMetaObject::invokeMethod(
            &context_, [this, tune, generation] { opened(generation, tune); }, Qt::QueuedConnection);
    }));
}

void SdlMediaPlayer::opened(quint64 generation, std::shared_ptr<Tune> tune)
{
    if (generation != generation_)
        return; // another file was named meanwhile
    opening_ = false;
    if (!tune->music)
        return;
    tune_ = std::move(tune);
    spare_.reset();
    if (wantPlay_)
        start();
}

void SdlMediaPlayer::start()
{
    wantPlay_ = false;
    // Mix_PlayMusic plays the tune `loops` times in a row (0 counts as once).
    started_ = Mix_PlayMusic(tune_->music.get(), qMax(1, playCount_)) == 0;
}

void SdlMediaPlayer::play()
{
    if (tune_)
        start();
    else if (opening_)
        wantPlay_ = true;
    else
        open();
}

void SdlMediaPlayer::stop()
{
    wantPlay_ = false;
    if (started_ && engine_.available())
        Mix_HaltMusic();
    started_ = false;
}

int SdlMediaPlayer::playState() const
{
    if (started_ && engine_.available() && Mix_PlayingMusic())
        return Playing;
    return opening_ && wantPlay_ ? Opening : Stopped;
}
