#pragma once

#include <QCursor>
#include <QPixmap>
#include <QString>

#include <optional>

// Pictures the program draws larger on a large screen. Where a larger rendering lies beside the
// picture ("tb_info@2x.png" beside "tb_info.png"), it is taken and brought to the screen's pixels,
// so the picture stays sharp; its size in the layout stays that of the picture itself. A rendering
// that cannot be read, or holds another number of frames, is passed over for the picture itself.
namespace ScherpBeeld {
// `ratio` is the device pixel ratio the picture is drawn at; 0 means the application's.
QPixmap laad(const QString& path, qreal ratio = 0);
// A mouse pointer of the picture, `maat` large in the layout with its hot spot at `punt`. The window
// system takes a pointer's pixels as they are, so it is made at the screen's pixels (from the larger
// rendering where there is one) with the hot spot moved along. Nothing when the picture is missing.
std::optional<QCursor> wijzer(const QString& path, QSize maat, QPoint punt, qreal ratio = 0);
// The larger rendering that would be used for `ratio`, or `path` itself.
QString bron(const QString& path, qreal ratio);
} // namespace ScherpBeeld
