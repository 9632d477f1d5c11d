#pragma once

#include <QUrl>

// Hands a mailto: or http(s) link to the desktop.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool open(const QUrl& url) = 0;
};
