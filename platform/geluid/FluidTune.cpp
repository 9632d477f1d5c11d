#include "FluidTune.h"

#include <fluidsynth.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
constexpr int blockFrames = 512;

// A broken or hostile tune makes the synthesiser repeat a complaint millions of times a second.
// Its warnings are not wanted at all (and switched off, they are not even formatted); its errors
// reach stderr a few times in the whole run.
std::atomic<int> errorsSaid{0};
constexpr int maxErrorsSaid = 3;

void sayError(int, const char* message, void*)
{
    const int n = errorsSaid.fetch_add(1, std::memory_order_relaxed);
    if (n < maxErrorsSaid)
        std::fprintf(stderr, "fluidsynth: %s\n", message);
    else if (n == maxErrorsSaid)
        std::fputs("fluidsynth: further messages left out\n", stderr);
}

void quietenSynthesiser()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
        for (int level : {FLUID_PANIC, FLUID_ERR})
            fluid_set_log_function(level, sayError, nullptr);
    });
}
} // namespace

// What the render thread shares with the tune's owner and the mixer's hook. The lock is held only
// to look at the flags or to copy samples, never while the synthesiser works.
struct FluidTune::State {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;

    std::mutex lock;
    std::condition_variable wake;
    std::vector<qint16> ring = std::vector<qint16>(2 * ringFrames);
    int head = 0;  // first frame the mixer takes
    int count = 0; // frames ready
    bool playing = false;
    bool restart = false;     // start from the beginning before the next block
    bool renderedEnd = false; // the synthesiser has played the last time
    bool endedTold = false;
    bool quit = false;
    int loops = 1;
    quint64 generation = 0; // a start or a stop makes a block still being rendered stale
    std::function<void()> ended;

    ~State()
    {
        if (player)
            delete_fluid_player(player);
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }

    void push(const qint16* frames, int n)
    {
        for (int i = 0; i < n; ++i) {
            const int at = (head + count + i) % ringFrames;
            ring[2 * at] = frames[2 * i];
            ring[2 * at + 1] = frames[2 * i + 1];
        }
        count += n;
    }
};

std::unique_ptr<FluidTune> FluidTune::open(const QByteArray& midi, const QString& soundFont, int sampleRate)
{
    quietenSynthesiser();
    auto s = std::make_shared<State>();
    s->settings = new_fluid_settings();
    if (!s->settings)
        return nullptr;
    fluid_settings_setnum(s->settings, "synth.sample-rate", sampleRate);
    fluid_settings_setint(s->settings, "synth.polyphony", polyphony);
    // Full gain, as loud as the mixer's own MIDI music at full volume.
    fluid_settings_setnum(s->settings, "synth.gain", 1.0);
    s->synth = new_fluid_synth(s->settings);
    if (!s->synth || fluid_synth_sfload(s->synth, soundFont.toLocal8Bit().constData(), 1) == FLUID_FAILED)
        return nullptr;
    s->player = new_fluid_player(s->synth);
    if (!s->player || fluid_player_add_mem(s->player, midi.constData(), size_t(midi.size())) != FLUID_OK)
        return nullptr;
    std::thread(render, s).detach();
    return std::unique_ptr<FluidTune>(new FluidTune(std::move(s)));
}

FluidTune::FluidTune(std::shared_ptr<State> state) : state_(std::move(state)) {}

FluidTune::~FluidTune()
{
    {
        const std::lock_guard guard(state_->lock);
        state_->quit = true;
        state_->playing = false;
    }
    state_->wake.notify_all();
}

void FluidTune::start(int loops)
{
    {
        const std::lock_guard guard(state_->lock);
        state_->playing = true;
        state_->restart = true;
        state_->renderedEnd = false;
        state_->endedTold = false;
        state_->loops = loops;
        state_->count = 0;
        ++state_->generation;
    }
    state_->wake.notify_all();
}

void FluidTune::stop()
{
    const std::lock_guard guard(state_->lock);
    state_->playing = false;
    state_->count = 0;
    ++state_->generation;
}

bool FluidTune::ended() const
{
    const std::lock_guard guard(state_->lock);
    return state_->endedTold;
}

void FluidTune::onEnded(std::function<void()> ended)
{
    const std::lock_guard guard(state_->lock);
    state_->ended = std::move(ended);
}

void FluidTune::mix(void* tune, unsigned char* stream, int len)
{
    State& s = *static_cast<FluidTune*>(tune)->state_;
    auto* out = reinterpret_cast<qint16*>(stream);
    const int frames = len / 4;
    int given = 0;
    std::function<void()> tell;
    {
        const std::lock_guard guard(s.lock);
        if (s.playing) {
            given = qMin(frames, s.count);
            for (int i = 0; i < given; ++i) {
                const int at = (s.head + i) % ringFrames;
                out[2 * i] = s.ring[2 * at];
                out[2 * i + 1] = s.ring[2 * at + 1];
            }
            s.head = (s.head + given) % ringFrames;
            s.count -= given;
            if (s.count == 0 && s.renderedEnd && !s.endedTold) {
                s.endedTold = true;
                tell = s.ended;
            }
        }
    }
    std::memset(out + 2 * given, 0, size_t(len - 4 * given));
    s.wake.notify_all();
    if (tell)
        tell();
}

// The render thread: keeps the ring filled while the tune plays, and sleeps otherwise.
void FluidTune::render(std::shared_ptr<State> s)
{
    std::vector<qint16> block(2 * blockFrames);
    std::unique_lock guard(s->lock);
    for (;;) {
        s->wake.wait(guard, [&s] {
            return s->quit || (s->playing && (s->restart || (!s->renderedEnd && ringFrames - s->count >= blockFrames)));
        });
        if (s->quit)
            break;
        const quint64 generation = s->generation;
        const bool restart = std::exchange(s->restart, false);
        const int loops = s->loops;
        guard.unlock();
        if (restart) {
            fluid_synth_all_sounds_off(s->synth, -1);
            fluid_player_stop(s->player);
            fluid_player_seek(s->player, 0);
            fluid_player_set_loop(s->player, loops);
            fluid_player_play(s->player);
        }
        const bool over = fluid_player_get_status(s->player) != FLUID_PLAYER_PLAYING;
        if (!over)
            fluid_synth_write_s16(s->synth, blockFrames, block.data(), 0, 2, block.data(), 1, 2);
        guard.lock();
        if (generation != s->generation)
            continue; // stopped or started again meanwhile
        if (over)
            s->renderedEnd = true;
        else
            s->push(block.data(), blockFrames);
    }
    guard.unlock();
    s.reset();
#ifdef __GLIBC__
    // Mostly this thread held the last share, and the synthesiser with its soundfont was freed
    // just now, off the user-interface thread: give the freed pages back to the system, or they
    // stay counted as the program's memory.
    malloc_trim(0);
#endif
}
