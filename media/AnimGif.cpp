#include "AnimGif.h"

#include "BeeldRij.h"
#include "Dialogs.h"
#include "GifFrameDecoder.h"
#include "GifSplitter.h"
#include "RegularFile.h"
#include "Twips.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>

int LaatsteFrame = 0;

namespace {

GifFailure readWhole(QFile& file, QByteArray& bytes)
{
    if (file.size() > GifSplitter::maxFileBytes)
        return GifFailure::TooLarge;
    std::optional<QByteArray> all = RegularFile::readAll(file, GifSplitter::maxFileBytes);
    if (!all)
        return GifFailure::Unreadable;
    bytes = std::move(*all);
    return GifFailure::None;
}

} // namespace

bool LaadAnimGif(const QString& path, BeeldRij& images, Dialogs& dialogs)
{
    QLabel* first = images.element(0);
    QWidget* owner = first ? first->window() : nullptr;
    const auto stop = [&](const QString& text) {
        dialogs.message(owner, text, Dialogs::Icon::Stop);
        return false;
    };
    const auto failure = [&](GifFailure kind) {
        return stop(QStringLiteral("Error No. %1 when reading file").arg(int(kind)));
    };

    // Only a regular file counts as there: a FIFO or a device in its place would hang the screen.
    QFile opened;
    const RegularFile::Open open =
        path.isEmpty() ? RegularFile::Open::Missing : RegularFile::openForReading(path, opened);
    if (open == RegularFile::Open::Missing || open == RegularFile::Open::NotRegular)
        return stop(QStringLiteral("File ") + path + QStringLiteral(" not found"));

    images.unloadAllButFirst();
    QByteArray file;
    if (const GifFailure read = open == RegularFile::Open::Ok ? readWhole(opened, file) : GifFailure::Unreadable;
        read != GifFailure::None)
        return failure(read);
    opened.close();

    const GifSplit split = GifSplitter::split(file);
    if (split.failure == GifFailure::NotGif)
        return stop(QStringLiteral("This file is not a *.gif file"));

    GifFrameDecoder decoder;
    for (int e = 0; e < split.frames.size(); ++e) {
        const GifFrame& frame = split.frames.at(e);
        if (e >= 1) {
            const int k = images.load();
            images.setPlace(k, images.left(0) + float(frame.x * Twips::perPixel),
                            images.top(0) + float(frame.y * Twips::perPixel));
        }
        images.setTag(e, QString::number(frame.displayMs));
        QImage picture = decoder.decode(frame);
        if (picture.isNull())
            return failure(decoder.failure());
        images.setPicture(e, std::move(picture));

        // Keeps the screen painting while a long file loads.
        QCoreApplication::processEvents();
        if (!images.element(0))
            return false; // the screen closed meanwhile: nobody is left to tell
    }
    if (split.failure != GifFailure::None)
        return failure(split.failure);

    LaatsteFrame = images.count() - 1;
    return true;
}
