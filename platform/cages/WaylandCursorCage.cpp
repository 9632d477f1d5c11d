#include "WaylandCursorCage.h"

#include "pointer-constraints-unstable-v1-client-protocol.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstring>

namespace {
QPlatformNativeInterface* natief()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
               ? QGuiApplication::platformNativeInterface()
               : nullptr;
}

template <typename T> T* bron(const char* naam)
{
    QPlatformNativeInterface* n = natief();
    return n ? static_cast<T*>(n->nativeResourceForIntegration(naam)) : nullptr;
}

struct Gevonden {
    wl_registry* reg = nullptr;
    wl_compositor* compositor = nullptr;
    zwp_pointer_constraints_v1* beperkingen = nullptr;
};

void globaal(void* data, wl_registry* reg, uint32_t naam, const char* interface, uint32_t)
{
    auto* g = static_cast<Gevonden*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && !g->compositor)
        g->compositor = static_cast<wl_compositor*>(wl_registry_bind(reg, naam, &wl_compositor_interface, 1));
    else if (std::strcmp(interface, zwp_pointer_constraints_v1_interface.name) == 0 && !g->beperkingen)
        g->beperkingen = static_cast<zwp_pointer_constraints_v1*>(
            wl_registry_bind(reg, naam, &zwp_pointer_constraints_v1_interface, 1));
}
void globaalWeg(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registerLuisteraar = {globaal, globaalWeg};

// Asks the compositor for its globals on the given queue; one round trip on that queue only.
Gevonden zoek(wl_display* d, wl_event_queue* q)
{
    Gevonden g;
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(d));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), q);
    g.reg = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(g.reg, &registerLuisteraar, &g);
    wl_display_roundtrip_queue(d, q);
    return g;
}

// The area's surface and the seat's pointer, once both exist: the seat may not have a pointer yet
// (none plugged in, or not yet announced).
struct Doel {
    wl_surface* oppervlak = nullptr;
    wl_pointer* wijzer = nullptr;
    bool klaar() const { return oppervlak && wijzer; }
};

Doel doel(QWidget* area)
{
    QWindow* venster = area->window()->windowHandle();
    QPlatformNativeInterface* n = natief();
    if (!venster || !area->isVisible() || !n)
        return {};
    return {static_cast<wl_surface*>(n->nativeResourceForWindow("surface", venster)), bron<wl_pointer>("wl_pointer")};
}

void vastgezet(void* data, zwp_locked_pointer_v1*)
{
    *static_cast<bool*>(data) = true;
}
void losgezet(void*, zwp_locked_pointer_v1*) {}
const zwp_locked_pointer_v1_listener slotLuisteraar = {vastgezet, losgezet};

void ontbind(Gevonden& g)
{
    if (g.beperkingen)
        zwp_pointer_constraints_v1_destroy(g.beperkingen);
    if (g.compositor)
        wl_compositor_destroy(g.compositor);
    if (g.reg)
        wl_registry_destroy(g.reg);
}
} // namespace

bool WaylandCursorCage::beschikbaar()
{
    auto* d = bron<wl_display>("wl_display");
    if (!d)
        return false;
    wl_event_queue* q = wl_display_create_queue(d);
    Gevonden g = zoek(d, q);
    const bool ja = g.compositor && g.beperkingen;
    ontbind(g);
    wl_event_queue_destroy(q);
    return ja;
}

WaylandCursorCage::WaylandCursorCage(QObject* parent) : QObject(parent)
{
    display_ = bron<wl_display>("wl_display");
    if (display_) {
        wachtrij_ = wl_display_create_queue(display_);
        Gevonden g = zoek(display_, wachtrij_);
        register_ = g.reg;
        compositor_ = g.compositor;
        beperkingen_ = g.beperkingen;
    }
    pogingen_.setInterval(PogingInterval);
    connect(&pogingen_, &QTimer::timeout, this, &WaylandCursorCage::probeer);
}

WaylandCursorCage::~WaylandCursorCage()
{
    release();
    Gevonden g{register_, compositor_, beperkingen_};
    ontbind(g);
    if (display_) {
        wl_display_flush(display_);
        wl_event_queue_destroy(wachtrij_);
    }
}

QRect WaylandCursorCage::gebied(QWidget* area)
{
    QWidget* venster = area->window();
    const QMargins rand = venster->windowHandle() ? venster->windowHandle()->frameMargins() : QMargins();
    return QRect(area->mapTo(venster, QPoint(0, 0)) + QPoint(rand.left(), rand.top()), area->size());
}

void WaylandCursorCage::confine(QWidget* area)
{
    if (area_ == area)
        return;
    release();
    area_ = area;
    weg_ = connect(area, &QObject::destroyed, this, [this] { release(); });
    area->window()->installEventFilter(this);
    pogingenOver_ = MaxPogingen;
    probeer();
}

void WaylandCursorCage::probeer()
{
    if (!area_ || beperking_ || !beperkingen_ || !compositor_) {
        pogingen_.stop();
        return;
    }
    if (slot_) {
        wachtOpSlot();
        return;
    }
    const Doel d = doel(area_);
    if (!d.klaar()) {
        if (pogingenOver_-- > 0)
            pogingen_.start();
        else
            pogingen_.stop();
        return;
    }
    pogingen_.stop();
    if (area_->underMouse())
        sluitIn(d.oppervlak, d.wijzer);
    else
        haalBinnen(d.oppervlak, d.wijzer);
}

void WaylandCursorCage::haalBinnen(wl_surface* oppervlak, wl_pointer* wijzer)
{
    opSlot_ = false;
    slot_ = zwp_pointer_constraints_v1_lock_pointer(beperkingen_, oppervlak, wijzer, nullptr,
                                                    ZWP_POINTER_CONSTRAINTS_V1_LIFETIME_ONESHOT);
    zwp_locked_pointer_v1_add_listener(slot_, &slotLuisteraar, &opSlot_);
    const QPoint midden = gebied(area_).center();
    zwp_locked_pointer_v1_set_cursor_position_hint(slot_, wl_fixed_from_int(midden.x()), wl_fixed_from_int(midden.y()));
    // The place is state of the surface, taken at its next commit. The toolkit attaches, damages and
    // commits in one go, so nothing of its own is pending here.
    wl_surface_commit(oppervlak);
    pogingenOver_ = MaxPogingen;
    wachtOpSlot();
}

void WaylandCursorCage::wachtOpSlot()
{
    wl_display_roundtrip_queue(display_, wachtrij_);
    // The compositor holds the pointer only while it is over the window with the keyboard's focus:
    // a mark chosen with the keys while the pointer is elsewhere is confined without bringing it in.
    if (!opSlot_ && pogingenOver_-- > 0) {
        if (!pogingen_.isActive())
            pogingen_.start();
        return;
    }
    pogingen_.stop();
    laatSlotLos(); // let go while held, the pointer reappears on the place given
    const Doel d = doel(area_);
    if (d.klaar())
        sluitIn(d.oppervlak, d.wijzer);
}

void WaylandCursorCage::sluitIn(wl_surface* oppervlak, wl_pointer* wijzer)
{
    const QRect r = gebied(area_);
    wl_region* regio = wl_compositor_create_region(compositor_);
    wl_region_add(regio, r.x(), r.y(), r.width(), r.height());
    beperking_ = zwp_pointer_constraints_v1_confine_pointer(beperkingen_, oppervlak, wijzer, regio,
                                                            ZWP_POINTER_CONSTRAINTS_V1_LIFETIME_PERSISTENT);
    wl_region_destroy(regio);
    wl_display_flush(display_);
}

void WaylandCursorCage::laatSlotLos()
{
    if (slot_) {
        zwp_locked_pointer_v1_destroy(slot_);
        slot_ = nullptr;
        wl_display_flush(display_);
    }
}

void WaylandCursorCage::laatLos()
{
    pogingen_.stop();
    laatSlotLos();
    if (beperking_) {
        zwp_confined_pointer_v1_destroy(beperking_);
        beperking_ = nullptr;
        wl_display_flush(display_);
    }
    // Answers to our requests wait on our own queue; those to the requests just undone go nowhere.
    if (display_)
        wl_display_dispatch_queue_pending(display_, wachtrij_);
}

void WaylandCursorCage::release()
{
    laatLos();
    if (area_)
        area_->window()->removeEventFilter(this);
    disconnect(weg_);
    area_ = nullptr;
}

// Hidden while caged (the game screen behind a side screen): the confinement goes with the
// surface's content; shown again, it is asked anew.
bool WaylandCursorCage::eventFilter(QObject* watched, QEvent* event)
{
    if (area_ && watched == area_->window()) {
        if (event->type() == QEvent::Hide)
            laatLos();
        else if (event->type() == QEvent::Show) {
            pogingenOver_ = MaxPogingen;
            pogingen_.start();
        }
    }
    return QObject::eventFilter(watched, event);
}
