#include "AnimGif.h"

#include "Dialogs.h"
#include "GifFrameDecoder.h"
#include "GifSplitter.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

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

} // namespace

bool LaadAnimGif(const QString& path, BeeldRij& beelden, Dialogs& dialogs, QWidget* scherm)
{
    const QPointer<QWidget> open = scherm;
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

    GifFrameDecoder decoder;
    for (const GifFrame& frame : split.frames) {
        QImage plaatje = decoder.decode(frame);
        if (plaatje.isNull())
            return failure(decoder.failure());
        beelden.append(Beeld{std::move(plaatje), frame.displayMs});

        // Keeps the screen painting while a long file loads.
        QCoreApplication::processEvents();
        if (scherm && !open)
            return false; // the screen closed meanwhile: nobody is left to tell
    }
    if (split.failure != GifFailure::None)
        return failure(split.failure);

    LaatsteFrame = int(beelden.size()) - 1;
    return true;
}
