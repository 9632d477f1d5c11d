/*
 * Judges the desktop over a short-lived X connection before the toolkit starts. bereidVoor()
 * leads: zoek() connects only when platform() answers xcb, and reads the free area and the font
 * resolution from properties of the root window. A failed connection ends in a message and status
 * 1; otherwise the room found goes to the scaling, and the environment is set while the toolkit
 * can still read it. A missing property falls back to the whole screen or to factor 1.
 */
#include "Bureaublad.h"

#include "Schaal.h"
#include "XcbAtoom.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QRect>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <ostream>

namespace {
// xcb hands out replies that the caller must release with free().
template <typename T> using Antwoord = std::unique_ptr<T, decltype(&std::free)>;

Antwoord<xcb_get_property_reply_t> eigenschap(xcb_connection_t* c, xcb_window_t w, const char* naam, xcb_atom_t type,
                                              uint32_t lengte)
{
    const xcb_atom_t a = xcbAtoom(c, naam, true);
    if (a == XCB_ATOM_NONE)
        return {nullptr, &std::free};
    // A property that is not set still gives a reply, with format 0 and no bytes, so a caller that
    // reads values checks more than null.
    return {xcb_get_property_reply(c, xcb_get_property(c, false, w, a, type, 0, lengte), nullptr), &std::free};
}

// The part of the screen that panels and docks leave free, as the window manager tells it.
QRect werkgebied(xcb_connection_t* c, const xcb_screen_t* s)
{
    const QRect scherm(0, 0, s->width_in_pixels, s->height_in_pixels);
    uint32_t bureau = 0;
    if (const auto huidig = eigenschap(c, s->root, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL, 1);
        huidig && huidig->format == 32 && xcb_get_property_value_length(huidig.get()) >= 4)
        bureau = *static_cast<const uint32_t*>(xcb_get_property_value(huidig.get()));
    // The property holds four 32-bit values per desktop, and the length counts such values:
    // desktop 2 asks for 12 and reads from index 8.
    const auto gebied = eigenschap(c, s->root, "_NET_WORKAREA", XCB_ATOM_CARDINAL, 4 * (bureau + 1));
    if (!gebied || gebied->format != 32 || xcb_get_property_value_length(gebied.get()) < int(16 * (bureau + 1)))
        return scherm;
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(gebied.get())) + 4 * bureau;
    // Cut to the screen, so an area reaching beyond it cannot promise more room than there is.
    const QRect vrij = QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3])) & scherm;
    return vrij.isEmpty() ? scherm : vrij;
}

// Xft.dpi above 96 makes the toolkit draw larger by itself; the room is measured in its units.
double schermFactor(xcb_connection_t* c, const xcb_screen_t* s)
{
    const auto bronnen = eigenschap(c, s->root, "RESOURCE_MANAGER", XCB_ATOM_STRING, 64 * 1024);
    if (!bronnen)
        return 1.0;
    // The length is passed along because property data has no closing zero.
    const QByteArray tekst(static_cast<const char*>(xcb_get_property_value(bronnen.get())),
                           xcb_get_property_value_length(bronnen.get()));
    for (const QByteArray& regel : tekst.split('\n')) {
        if (!regel.startsWith("Xft.dpi:"))
            continue;
        bool ok = false;
        const double dpi = regel.mid(8).trimmed().toDouble(&ok);
        // The first matching line decides: 120 gives 1.25, and an unreadable or non-positive value
        // gives 1.
        return ok && dpi > 0 ? dpi / 96.0 : 1.0;
    }
    return 1.0;
}
} // namespace

QString Bureaublad::platform()
{
    // Of "wayland;xcb" the first entry counts, and options after a colon are dropped below.
    const QString gekozen = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(';'), 0, 0);
    if (!gekozen.isEmpty())
        return gekozen.section(QLatin1Char(':'), 0, 0);
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland") &&
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return QStringLiteral("wayland");
    return QStringLiteral("xcb");
}

Bureaublad::Toestand Bureaublad::zoek()
{
    Toestand t;
    // Leaves `bereikbaar` true and `ruimte` unset, so the start goes on without a known room.
    if (platform() != QLatin1String("xcb"))
        return t;
    t.scherm = qEnvironmentVariable("DISPLAY");
    int nummer = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> c(xcb_connect(nullptr, &nummer),
                                                                         &xcb_disconnect);
    // xcb_connect() returns an object even when it fails, so the error state has to be asked for;
    // that object needs disconnecting as well.
    if (!c || xcb_connection_has_error(c.get())) {
        t.bereikbaar = false;
        return t;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
    // The display name can select a screen, and its number arrives in `nummer`; the roots can only
    // be reached by stepping.
    for (int i = 0; i < nummer && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return t;
    const QRect vrij = werkgebied(c.get(), it.data);
    const double factor = schermFactor(c.get(), it.data);
    // At factor 1.25 a width of 1920 pixels becomes 1536 units; fractions are dropped, so the room
    // is not overstated.
    t.ruimte = QSize(int(vrij.width() / factor), int(vrij.height() / factor));
    return t;
}

QString Bureaublad::melding(const Toestand& t)
{
    if (t.scherm.isEmpty())
        return QStringLiteral("rekenuil: Reken-uil heeft een grafisch bureaublad nodig, maar DISPLAY is leeg: "
                              "er is geen beeldscherm om op te openen.");
    return QStringLiteral("rekenuil: Reken-uil heeft een grafisch bureaublad nodig, maar het beeldscherm \"%1\" "
                          "(DISPLAY) antwoordt niet.")
        .arg(t.scherm);
}

void Bureaublad::kiesBeeldoverdracht()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    else if (qgetenv("QT_XCB_NO_MITSHM") == "0")
        qunsetenv("QT_XCB_NO_MITSHM"); // the toolkit takes any value, even 0, for "no shared memory"
}

std::optional<int> Bureaublad::bereidVoor(std::ostream& err)
{
    const Toestand t = zoek();
    if (!t.bereikbaar) {
        err << melding(t).toStdString() << std::endl;
        return 1;
    }
    Schaal::pasToe(t.ruimte);
    kiesBeeldoverdracht();
    return std::nullopt;
}
