#pragma once

#include <QAbstractNativeEventFilter>

class Schermen;

// Watches for one of the program's windows being destroyed from outside (a window manager that
// crashed, a tool that kills windows). Without it the program would run on with no window, its
// music playing and perhaps the pointer caged; now it ends cleanly.
class VensterWacht : public QAbstractNativeEventFilter {
public:
    explicit VensterWacht(Schermen& schermen) : schermen_(schermen) {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // True when `venster` is the native window of a window the program still counts as its own.
    static bool isVanOns(quintptr venster);

private:
    Schermen& schermen_;
};
