#include "SdlMediaPlayer.h"

#include "AudioEngine.h"
#include "FluidTune.h"
#include "RegularFile.h"

#include <QFile>

#include <SDL.h>
#include <SDL_mixer.h>

#include <mutex>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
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

// A RIFF file of the soundfont kind; the synthesiser would take a missing path without complaint.
bool isSoundFont(const QString& path)
{
    QFile file;
    if (RegularFile::openForReading(path, file) != RegularFile::Open::Ok)
        return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "sfbk";
}
} // namespace

// Where a worker hands the tune it opened: the player, for as long as it lives. The player lets go
// of it when it goes, without waiting for a worker that is still reading a soundfont.
struct SdlMediaPlayer::Postbus {
    std::mutex lock;
    SdlMediaPlayer* player = nullptr;
};

SdlMediaPlayer::SdlMediaPlayer(AudioEngine& engine, const QStringList& soundFonts)
    : engine_(engine), postbus_(std::make_shared<Postbus>())
{
    postbus_->player = this;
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
    QObject::connect(&engine_, &AudioEngine::closing, &context_, [this] { unloadTunes(); });
}

// Nothing here waits: a worker still opening a tune finds nobody to hand it to and frees it, and
// each tune's render thread frees its synthesiser when it has finished its block.
SdlMediaPlayer::~SdlMediaPlayer()
{
    stop();
    {
        const std::lock_guard guard(postbus_->lock);
        postbus_->player = nullptr;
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
    // The tune before stays until the next one is open: while a tune holds the soundfont, the
    // synthesiser shares its samples with the next tune, which then opens without loading them again.
    if (tune_)
        spare_ = std::move(tune_);
    ++generation_;
    opening_ = false;
    fileName_ = path;
}

// Reads and checks the tune here, and lets a worker thread open it in a synthesiser of its own; a
// tune that cannot play is never opened and leaves the player stopped.
void SdlMediaPlayer::open()
{
    // The soundfont is looked at again: the synthesiser reads it anew after the music was let go.
    if (!engine_.available() || soundFont_.isEmpty() || fileName_.isEmpty() || !isSoundFont(soundFont_))
        return;
    std::optional<QByteArray> bytes = RegularFile::read(fileName_, maxTuneBytes);
    if (!bytes || !isMidi(*bytes) || !engine_.open())
        return;
    opening_ = true;
    wantPlay_ = true;
    ++workersBusy_;
    settle();
    // Reading the soundfont takes seconds on a slow machine, so it happens beside the running mixer.
    // That is safe because the worker touches nothing the mixer or this player uses: it makes a
    // synthesiser of its own from the bytes and the names it is given here, and hands it over
    // through the postbus, whose lock keeps the player from going while it does.
    std::thread([postbus = postbus_, midi = std::move(*bytes), font = soundFont_, rate = engine_.frequency(),
                 generation = generation_] {
        std::shared_ptr<FluidTune> tune = FluidTune::open(midi, font, rate);
        const std::lock_guard guard(postbus->lock);
        if (SdlMediaPlayer* player = postbus->player)
            QMetaObject::invokeMethod(
                &player->context_, [player, tune, generation] { player->opened(generation, tune); },
                Qt::QueuedConnection);
    }).detach();
}

void SdlMediaPlayer::opened(quint64 generation, std::shared_ptr<FluidTune> tune)
{
    --workersBusy_;
    if (generation == generation_) { // else another file was named meanwhile
        opening_ = false;
        if (tune) {
            tune->onEnded([this] {
                QMetaObject::invokeMethod(
                    &context_, [this] { ended(); }, Qt::QueuedConnection);
            });
            tune_ = std::move(tune);
            spare_.reset();
            if (wantPlay_)
                start();
        }
    }
    settle();
}

void SdlMediaPlayer::start()
{
    wantPlay_ = false;
    started_ = engine_.open();
    if (started_) {
        tune_->start(qMax(1, playCount_));
        // The hook only copies what the tune's thread has made: the mixer is locked for a moment.
        Mix_HookMusic(FluidTune::mix, tune_.get());
    }
    settle();
}

// Called (from the mixer's thread) when the tune has played its last time, or after it was halted
// or started again; then this finds it playing or stopped already.
void SdlMediaPlayer::ended()
{
    if (started_ && tune_->ended()) {
        started_ = false;
        unhook();
    }
    settle();
}

void SdlMediaPlayer::unhook()
{
    if (engine_.isOpen())
        Mix_HookMusic(nullptr, nullptr);
}

void SdlMediaPlayer::unloadTunes()
{
    tune_.reset();
    spare_.reset();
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
    if (started_) {
        tune_->stop();
        unhook();
    }
    started_ = false;
    settle();
}

int SdlMediaPlayer::playState() const
{
    if (started_ && !tune_->ended())
        return Playing;
    return opening_ && wantPlay_ ? Opening : Stopped;
}
