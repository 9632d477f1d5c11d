#pragma once

#include "CursorCage.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

// The cage on an X server: the server itself keeps the pointer inside the area's own native window
// (an active pointer grab confined to it). The grab reports events to their own windows as usual, so
// the program sees its clicks as without the cage. It is taken once the area is on the screen, taken
// again when the area is hidden and shown while the cage holds, and let go on release(), when the
// area is destroyed and when the program ends; the server also drops it if the program dies.
class X11CursorCage final : public QObject, public CursorCage {
    Q_OBJECT
public:
    // Attempts a grab this often while the area is not yet on the screen, for about a second.
    static constexpr int PogingInterval = 20;
    static constexpr int MaxPogingen = 50;

    explicit X11CursorCage(QObject* parent = nullptr);
    ~X11CursorCage() override;

    // Whether the program runs on an X server, where this cage can work.
    static bool beschikbaar();

    void confine(QWidget* area) override;
    void release() override;
    bool isConfined() const override { return !area_.isNull(); }

    // Whether the X server holds the pointer for the cage right now.
    bool houdtVast() const { return gegrepen_; }

public Q_SLOTS:
    // One attempt to take the grab; also the tick of the retry timer.
    void probeer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin();
    void laatLos();

    QPointer<QWidget> area_;
    QMetaObject::Connection weg_;
    QTimer pogingen_;
    int pogingenOver_ = 0;
    bool gegrepen_ = false;
};
