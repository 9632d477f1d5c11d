#include "SdlMediaPlayer.h"

#include "AudioEngine.h"
#include "RegularFile.h"

#include <QFile>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <climits>
#ifdef __GLIBC__
#include <malloc.h>
#endif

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
    QFile file;
    if (RegularFile::openForReading(path, file) != RegularFile::Open::Ok)
        return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "sfbk";
}

// The mixer says from its own thread when a tune has ended; the player it belongs to hears it
// on the user-interface thread.
SdlMediaPlayer* listener = nullptr;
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
    if (!engine_.available())
        return;
#ifdef __GLIBC__
    // The soundfont's samples are one block of megabytes. Freeing such a block would make glibc
    // raise its thresholds, so that the synthesiser's freed memory stayed with the program after
    // the music was let go; fixed at their first values, every large block goes back on free.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    if (!soundFont_.isEmpty())
        Mix_SetSoundFonts(soundFont_.toLocal8Bit().constData());
    QObject::connect(&engine_, &AudioEngine::closing, &context_, [this] { unloadTunes(); });
    listener = this;
    // Called with the mixer locked, which the destructor takes too before this player goes.
    Mix_HookMusicFinished([] {
        if (SdlMediaPlayer* player = listener)
            QMetaObject::invokeMethod(
                &player->context_, [player] { player->ended(); }, Qt::QueuedConnection);
    });
}

SdlMediaPlayer::~SdlMediaPlayer()
{
    stop();
    ++generation_;
    for (auto& worker : workers_)
        worker.wait();
    if (listener == this) {
        Mix_HookMusicFinished(nullptr);
        listener = nullptr;
    }
    unloadTunes();
    if (holding_)
        engine_.release();
}

QStringList SdlMediaPlayer::defaultSoundFonts()
{
    return {QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
            QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2")};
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
    // The soundfont is looked at again: the synthesiser reads it anew after the music was let go.
    if (!engine_.available() || soundFont_.isEmpty() || fileName_.isEmpty() || !isSoundFont(soundFont_))
        return;
    std::optional<QByteArray> bytes = RegularFile::read(fileName_, maxTuneBytes);
    if (!bytes || !isMidi(*bytes) || !engine_.open())
        return;
    auto tune = std::make_shared<Tune>();
    tune->bytes = std::move(*bytes);
    std::erase_if(workers_, [](const std::future<void>& w) {
        return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    opening_ = true;
    wantPlay_ = true;
    ++workersBusy_;
    settle();
    const quint64 generation = generation_;
    // The worker hands the tune on and keeps no share of it, so it is freed on this thread.
    workers_.push_back(std::async(std::launch::async, [this, tune = std::move(tune), generation]() mutable {
        SDL_RWops* stream = SDL_RWFromConstMem(tune->bytes.constData(), int(tune->bytes.size()));
        tune->music.reset(Mix_LoadMUSType_RW(stream, MUS_MID, 1));
        QMetaObject::invokeMethod(
            &context_, [this, tune = std::move(tune), generation] { opened(generation, tune); }, Qt::QueuedConnection);
    }));
}

void SdlMediaPlayer::opened(quint64 generation, std::shared_ptr<Tune> tune)
{
    --workersBusy_;
    if (generation == generation_) { // else another file was named meanwhile
        opening_ = false;
        if (tune->music) {
            tune_ = std::move(tune);
            spare_.reset();
            if (wantPlay_)
                start();
        }
    }
    tune.reset(); // a stale tune goes while the device is still held
    settle();
}

void SdlMediaPlayer::start()
{
    wantPlay_ = false;
    // Mix_PlayMusic plays the tune `loops` times in a row (0 counts as once).
    started_ = engine_.open() && Mix_PlayMusic(tune_->music.get(), qMax(1, playCount_)) == 0;
    settle();
}

// The tune has played its last time (or was halted; then this finds it stopped already).
void SdlMediaPlayer::ended()
{
    if (started_ && !Mix_PlayingMusic())
        started_ = false;
    settle();
}

void SdlMediaPlayer::unloadTunes()
{
    if (!tune_ && !spare_)
        return;
    tune_.reset();
    spare_.reset();
#ifdef __GLIBC__
    // The soundfont was read on a worker thread, into many small blocks of that thread's heap:
    // give the freed pages back, or they stay counted as the program's memory.
    malloc_trim(0);
#endif
}

void SdlMediaPlayer::settle()
{
    const bool need = started_ || workersBusy_ > 0;
    if (need == holding_)
        return;
    holding_ = need;
    if (need)
        engine_.hold();
    else
        engine_.release();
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
    if (started_ && engine_.isOpen())
        Mix_HaltMusic();
    started_ = false;
    settle();
}

int SdlMediaPlayer::playState() const
{
    if (started_ && engine_.isOpen() && Mix_PlayingMusic())
        return Playing;
    return opening_ && wantPlay_ ? Opening : Stopped;
}
