#pragma once

#include "CursorCage.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

struct wl_compositor;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_pointer;
struct wl_surface;
struct zwp_confined_pointer_v1;
struct zwp_locked_pointer_v1;
struct zwp_pointer_constraints_v1;

// The cage in a Wayland session: the compositor keeps the pointer inside the area, through its
// pointer-constraints protocol (a confinement to the area's rectangle on the window's surface).
// Our requests and their answers go through an event queue of our own, so a round trip of ours
// never runs the toolkit's event handling. The confinement is asked once the area is on the screen
// and the seat has a pointer, asked again when the area is hidden and shown while the cage holds,
// and dropped on release(), when the area goes and when the program ends.
// A compositor may start a confinement only once the pointer comes inside its region, and a mark
// the child clicks lies outside the digit panel. So, as the X server does, the pointer is first
// brought in: while it is outside the area, it is locked where it stands, given the middle of the
// area as the place to reappear, and let go, which puts it there; then it is confined. Where a
// compositor ignores that place, the confinement starts when the pointer enters the area, and
// until then presses outside are refused (PressFilterCage).
class WaylandCursorCage final : public QObject, public CursorCage {
    Q_OBJECT
public:
    static constexpr int PogingInterval = 20;
    static constexpr int MaxPogingen = 50;

    explicit WaylandCursorCage(QObject* parent = nullptr);
    ~WaylandCursorCage() override;

    // Whether the program runs on Wayland and the compositor offers pointer constraints.
    static bool beschikbaar();

    void confine(QWidget* area) override;
    void release() override;
    bool isConfined() const override { return !area_.isNull(); }

    // Whether a confinement is asked of the compositor right now.
    bool houdtVast() const { return beperking_ != nullptr; }

    // The area's rectangle in the coordinates of its window's surface (which include the frame
    // the toolkit draws itself).
    static QRect gebied(QWidget* area);

public Q_SLOTS:
    void probeer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void haalBinnen(wl_surface* oppervlak, wl_pointer* wijzer);
    void wachtOpSlot();
    void sluitIn(wl_surface* oppervlak, wl_pointer* wijzer);
    void laatSlotLos();
    void laatLos();

    wl_display* display_ = nullptr;
    wl_event_queue* wachtrij_ = nullptr;
    wl_registry* register_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    zwp_pointer_constraints_v1* beperkingen_ = nullptr;
    zwp_confined_pointer_v1* beperking_ = nullptr;
    zwp_locked_pointer_v1* slot_ = nullptr;
    bool opSlot_ = false; // the compositor holds the pointer in slot_
    QPointer<QWidget> area_;
    QMetaObject::Connection weg_;
    QTimer pogingen_;
    int pogingenOver_ = 0;
};
