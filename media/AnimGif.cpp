#include "AnimGif.h"

#include "Dialogs.h"
#include "GifFrameDecoder.h"
#include "GifSplitter.h"
#include "LaterBeelden.h"
#include "RegularFile.h"
#include "ScherpBeeld.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <optional>

int LaatsteFrame = 0;

namespace {

// What a parent reads after the number: what is wrong with the file, in plain words.
QString uitleg(GifFailure kind)
{
    switch (kind) {
    case GifFailure::Unreadable:
        return QStringLiteral("the file could not be read.");
    case GifFailure::Broken:
        return QStringLiteral("the picture is damaged or incomplete.");
    case GifFailure::BadPicture:
        return QStringLiteral("one of its pictures is damaged and cannot be shown.");
    case GifFailure::CountOverflow:
        return QStringLiteral("the animation has more than %1 pictures.").arg(GifSplitter::maxFrames);
    case GifFailure::TooLarge:
        return QStringLiteral("the picture is too large to show (at most %1 MB, and %2 million pixels "
                              "for all its pictures together).")
            .arg(GifSplitter::maxFileBytes >> 20)
            .arg(GifFrameDecoder::maxTotalPixels / 1000000);
    case GifFailure::None:
    case GifFailure::NotGif:
        break;
    }
    return {};
}

enum class Afloop { Klaar, Fout, Gesloten };

// Decodes the first `aantal` frames into `beelden`, letting the screen paint between them. On Fout,
// `fout` tells why; the frames before it stay. Gesloten: `scherm` closed meanwhile.
Afloop decodeer(const GifSplit& split, qsizetype aantal, GifFrameDecoder& decoder, BeeldRij& beelden, QWidget* scherm,
                GifFailure& fout)
{
    const QPointer<QWidget> open = scherm;
    for (qsizetype k = 0; k < aantal; ++k) {
        QImage plaatje = decoder.decode(split.frames.at(k));
        if (plaatje.isNull()) {
            fout = decoder.failure();
            return Afloop::Fout;
        }
        beelden.append(Beeld{std::move(plaatje), split.frames.at(k).displayMs});

        // Decoding runs on the user-interface thread, and a long file takes seconds: letting the
        // waiting events run after each frame keeps the screen painting and the child's clicks
        // answered meanwhile. One of them may close the screen, so it is looked at again after.
        QCoreApplication::processEvents();
        if (scherm && !open)
            return Afloop::Gesloten;
    }
    return Afloop::Klaar;
}

bool zelfdeTijden(const GifSplit& a, const GifSplit& b)
{
    return std::equal(a.frames.cbegin(), a.frames.cend(), b.frames.cbegin(), b.frames.cend(),
                      [](const GifFrame& x, const GifFrame& y) { return x.displayMs == y.displayMs; });
}

// The larger rendering beside the file, when the screen draws larger and there is one that shows
// the same animation: as many frames, each as long. Anything else about it (missing, unreadable,
// damaged, another animation) leaves the file's own frames to be shown, and nobody is told.
std::optional<GifSplit> scherper(const QString& path, const GifSplit& eigen, qreal ratio)
{
    const QString groot = ScherpBeeld::bron(path, ratio);
    if (groot == path)
        return std::nullopt;
    const std::optional<QByteArray> file = RegularFile::read(groot, GifSplitter::maxFileBytes);
    if (!file)
        return std::nullopt;
    GifSplit split = GifSplitter::split(*file);
    if (split.failure != GifFailure::None || !zelfdeTijden(split, eigen))
        return std::nullopt;
    return split;
}

} // namespace

bool LaadAnimGif(const QString& path, BeeldRij& beelden, Dialogs& dialogs, QWidget* scherm, qreal ratio,
                 std::unique_ptr<LaterBeelden>* later)
{
    if (later)
        later->reset();
    QWidget* owner = scherm ? scherm->window() : nullptr;
    const auto stop = [&](const QString& text) {
        dialogs.message(owner, text, Dialogs::Icon::Stop);
        return false;
    };
    const auto failure = [&](GifFailure kind) {
        return stop(QStringLiteral("Error No. %1 when reading file: %2").arg(int(kind)).arg(uitleg(kind)));
    };

    // Only a regular file counts as there: a FIFO or a device in its place would hang the screen.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return stop(QStringLiteral("File ") + path + QStringLiteral(" not found"));

    beelden.clear();
    if (info.size() > GifSplitter::maxFileBytes)
        return failure(GifFailure::TooLarge);
    const std::optional<QByteArray> file = RegularFile::read(path, GifSplitter::maxFileBytes);
    if (!file)
        return failure(GifFailure::Unreadable);

    const GifSplit split = GifSplitter::split(*file);
    if (split.failure == GifFailure::NotGif)
        return stop(QStringLiteral("This file is not a *.gif file"));

    if (ratio <= 0)
        ratio = scherm ? scherm->devicePixelRatioF() : (qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
    const std::optional<GifSplit> groot =
        split.failure == GifFailure::None ? scherper(path, split, ratio) : std::nullopt;
    GifFailure fout = GifFailure::None;
    Afloop afloop = Afloop::Fout;
    if (groot) {
        GifFrameDecoder decoder;
        const qsizetype nu = later ? 1 : groot->frames.size();
        afloop = decodeer(*groot, nu, decoder, beelden, scherm, fout);
        if (afloop == Afloop::Klaar && later) {
            for (qsizetype k = nu; k < groot->frames.size(); ++k)
                beelden.append(Beeld{QImage(), groot->frames.at(k).displayMs});
            *later = std::make_unique<LaterBeelden>(*groot, std::move(decoder), int(nu), split);
        }
        if (afloop == Afloop::Fout)
            beelden.clear(); // a frame of the larger one that cannot be shown: the file's own instead
    }
    if (afloop == Afloop::Fout) {
        GifFrameDecoder decoder;
        afloop = decodeer(split, split.frames.size(), decoder, beelden, scherm, fout);
    }
    if (afloop == Afloop::Gesloten)
        return false; // the screen closed meanwhile: nobody is left to tell
    if (afloop == Afloop::Fout)
        return failure(fout);
    if (split.failure != GifFailure::None)
        return failure(split.failure);

    LaatsteFrame = int(beelden.size()) - 1;
    return true;
}
