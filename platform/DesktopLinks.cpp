#include "DesktopLinks.h"

#include <QDesktopServices>

bool DesktopLinks::open(const QUrl& url)
{
    // Only links the program itself builds come here; refuse anything but mail and web links.
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("mailto") && scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    return QDesktopServices::openUrl(url);
}
