/*
 * Hands mailto, http and https links to the desktop and returns false for other schemes.
 */
#pragma once

#include "LinkOpener.h"

class DesktopLinks final : public LinkOpener {
public:
    bool open(const QUrl& url) override;
};
