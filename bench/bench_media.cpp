// Costs of the mascot: splitting its GIF and composing its frames, the whole load on a game screen,
// and one tick of the frame timer.
#include "../tests/media/GifBytes.h"
#include "AnimGif.h"
#include "GifFrameDecoder.h"
#include "GifSplitter.h"
#include "Mascotte.h"
#include "ProgramFolder.h"
#include "QtDialogs.h"
#include "Twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 30 frames of 158 x 191, the mascot's size, each pixel its own LZW code: the decoder's worst case.
QByteArray thirtyFrames()
{
    QList<GifBytes::Frame> frames;
    for (int i = 0; i < 30; ++i)
        frames.append(GifBytes::Frame{10, 0, 0, 158, 191, i % 4});
    return GifBytes::file(158, 191, frames);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The game's own mascot with its frames repeated up to `count`: real LZW data at the mascot's size.
// Each frame runs from its F9 label through its image's block terminator; 21 joins them. The
// delivered files hold 00 21 F9 only before each control extension (tools/README.md).
QByteArray repeatFrames(const QByteArray& gif, int count)
{
    const QByteArray separator("\x00\x21\xF9", 3);
    QList<qsizetype> seps;
    for (qsizetype p = gif.indexOf(separator); p >= 0; p = gif.indexOf(separator, p + 3))
        seps.append(p);
    if (seps.isEmpty() || gif.size() < 2)
        return {};
    QList<QByteArray> frames;
    for (qsizetype j = 0; j < seps.size(); ++j) {
        const qsizetype end = j + 1 < seps.size() ? seps[j + 1] : gif.size() - 2;
        frames.append(gif.mid(seps[j] + 2, end - seps[j] - 1));
    }
    QByteArray out = gif.left(seps.first() + 2);
    for (int k = 0; k < count; ++k) {
        if (k > 0)
            out.append(char(0x21));
        out.append(frames[k % frames.size()]);
    }
    out.append(char(0x3B));
    return out;
}

// A program folder with a 30-frame mascot as Beeld/knul.gif.
struct MascotFolder {
    QTemporaryDir dir;
    explicit MascotFolder(const QByteArray& gif = thirtyFrames())
    {
        QDir(dir.path()).mkpath(QStringLiteral("Beeld"));
        QFile file(dir.filePath(QStringLiteral("Beeld/knul.gif")));
        if (file.open(QIODevice::WriteOnly))
            file.write(gif);
        ProgramFolder::setOverride(dir.path());
    }
    ~MascotFolder() { ProgramFolder::setOverride(QString()); }
};

struct GameScreen {
    QWidget window;
    QLabel* element0 = new QLabel(&window);
    QtDialogs dialogs;
    GameScreen()
    {
        element0->setObjectName(QStringLiteral("imgAnimGif(0)"));
        element0->setGeometry(Twips::rect(9120, 2640, 2370, 2865));
        element0->setScaledContents(true);
        element0->hide();
    }
};

void splitAndDecode(benchmark::State& state, const QByteArray& file)
{
    if (GifSplitter::split(file).frames.size() != 30) {
        state.SkipWithError("no 30-frame file to split");
        return;
    }
    for (auto _ : state) {
        const GifSplit split = GifSplitter::split(file);
        GifFrameDecoder decoder;
        for (const GifFrame& frame : split.frames)
            benchmark::DoNotOptimize(decoder.decode(frame));
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

void BM_SplitAndDecode30Frames(benchmark::State& state) { splitAndDecode(state, thirtyFrames()); }
BENCHMARK(BM_SplitAndDecode30Frames)->Unit(benchmark::kMillisecond);

QByteArray mascotThirtyFrames()
{
    return repeatFrames(readFile(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Beeld/knul2.gif")), 30);
}

void BM_SplitAndDecodeMascot30Frames(benchmark::State& state) { splitAndDecode(state, mascotThirtyFrames()); }
BENCHMARK(BM_SplitAndDecodeMascot30Frames)->Unit(benchmark::kMillisecond);

// The whole set-up on a game screen's load: reading the file, its frames and the first one shown.
// Range 0: the literal-coded frames; range 1: the game's mascot repeated.
void BM_MascotteSetup30Frames(benchmark::State& state)
{
    MascotFolder folder(state.range(0) == 0 ? thirtyFrames() : mascotThirtyFrames());
    GameScreen screen;
    Mascotte mascotte(screen.element0, screen.dialogs, &screen.window);
    for (auto _ : state)
        mascotte.setup(QStringLiteral("knul.gif"));
}
BENCHMARK(BM_MascotteSetup30Frames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One tick of the frame timer, which compares and paints its frame before it returns; with range 1
// also a turn of the event loop after it.
void BM_MascotteTick(benchmark::State& state)
{
    MascotFolder folder;
    GameScreen screen;
    screen.window.resize(Twips::size(12000, 6000));
    screen.window.show();
    Mascotte mascotte(screen.element0, screen.dialogs, &screen.window);
    mascotte.setup(QStringLiteral("knul.gif"));
    QCoreApplication::processEvents();
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        mascotte.tick();
        if (paint)
            QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_MascotteTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
