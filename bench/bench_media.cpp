// Costs of the mascot: splitting and decoding its GIF, the whole load into the image array, and
// one tick of the frame timer.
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

// A program folder with the 30-frame mascot as Beeld/knul.gif.
struct MascotFolder {
    QTemporaryDir dir;
    MascotFolder()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Beeld"));
        QFile file(dir.filePath(QStringLiteral("Beeld/knul.gif")));
        if (file.open(QIODevice::WriteOnly))
            file.write(thirtyFrames());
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
    if (file.isEmpty()) {
        state.SkipWithError("no mascot file");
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

void BM_SplitAndDecodeMascot(benchmark::State& state)
{
    splitAndDecode(state, readFile(QStringLiteral(REKENUIL_SOURCE_DIR "/assets/Beeld/knul2.gif")));
}
BENCHMARK(BM_SplitAndDecodeMascot)->Unit(benchmark::kMillisecond);

// The whole set-up on a game screen's load: reading the file, the labels and their pictures.
void BM_MascotteSetup30Frames(benchmark::State& state)
{
    MascotFolder folder;
    GameScreen screen;
    Mascotte mascotte(screen.element0, screen.dialogs, &screen.window);
    for (auto _ : state)
        mascotte.setup(QStringLiteral("knul.gif"));
}
BENCHMARK(BM_MascotteSetup30Frames)->Unit(benchmark::kMillisecond);

// One tick of the frame timer; with range 1 also the repaint of the new frame that follows it.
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

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
