// Starts a program and prints the milliseconds from its start until its first window is on the
// screen: mapped, and with --getekend also drawn (nine tenths of the window's inside painted, as the
// X server's damage reports tell). It waits for the X server's own notices on one connection opened
// beforehand, so the measuring neither polls nor takes processor time from the program it measures.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
double nu()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

template <typename T> using Antwoord = std::unique_ptr<T, decltype(&std::free)>;

struct Vlak {
    int x = 0, y = 0, w = 0, h = 0;
    long oppervlak() const { return long(w) * h; }
    Vlak doorsnede(const Vlak& o) const
    {
        const int l = std::max(x, o.x), t = std::max(y, o.y);
        const int r = std::min(x + w, o.x + o.w), b = std::min(y + h, o.y + o.h);
        return r > l && b > t ? Vlak{l, t, r - l, b - t} : Vlak{};
    }
};

xcb_atom_t atoom(xcb_connection_t* c, const char* naam)
{
    Antwoord<xcb_intern_atom_reply_t> a(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, true, uint16_t(std::strlen(naam)), naam), nullptr), &std::free);
    return a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The program's own window within the window manager's frame: the one that carries WM_STATE.
xcb_window_t eigenVenster(xcb_connection_t* c, xcb_window_t w, xcb_atom_t wmState)
{
    Antwoord<xcb_get_property_reply_t> p(
        xcb_get_property_reply(c, xcb_get_property(c, false, w, wmState, XCB_ATOM_ANY, 0, 0), nullptr), &std::free);
    if (p && p->type != XCB_ATOM_NONE)
        return w;
    Antwoord<xcb_query_tree_reply_t> boom(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &std::free);
    if (!boom)
        return XCB_WINDOW_NONE;
    const xcb_window_t* kinderen = xcb_query_tree_children(boom.get());
    for (int i = 0; i < xcb_query_tree_children_length(boom.get()); ++i)
        if (const xcb_window_t v = eigenVenster(c, kinderen[i], wmState))
            return v;
    return XCB_WINDOW_NONE;
}

Vlak plekOpScherm(xcb_connection_t* c, xcb_window_t root, xcb_window_t w)
{
    Antwoord<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr), &std::free);
    Antwoord<xcb_translate_coordinates_reply_t> t(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr), &std::free);
    if (!g || !t)
        return {};
    return {t->dst_x, t->dst_y, g->width, g->height};
}
} // namespace

int main(int argc, char** argv)
{
    const bool getekend = argc > 1 && std::strcmp(argv[1], "--getekend") == 0;
    char** programma = argv + 1 + (getekend ? 1 : 0);
    if (!*programma) {
        std::fprintf(stderr, "usage: eerste_venster [--getekend] PROGRAM [ARGUMENTS]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "eerste_venster: no X server\n");
        return 2;
    }
    // Every window mapped on the screen, a window manager's frame included, is told of on the root;
    // every drawing anywhere on the screen is damage to the root.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    std::free(xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask)));
    uint8_t damageEvent = 0;
    if (getekend) {
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_damage_id);
        if (!ext || !ext->present) {
            std::fprintf(stderr, "eerste_venster: the X server has no DAMAGE\n");
            return 2;
        }
        damageEvent = ext->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
        xcb_damage_create(c, xcb_generate_id(c), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    }
    const xcb_atom_t wmState = atoom(c, "WM_STATE");
    xcb_flush(c);

    const double begin = nu();
    const pid_t kind = fork();
    if (kind < 0)
        return 2;
    if (kind == 0) {
        setsid();
        if (!std::freopen("/dev/null", "w", stdout))
            _exit(127);
        execvp(programma[0], programma);
        _exit(127);
    }
    // A program that ends, or shows nothing within 20 s, has no time to give.
    double gezien = -1;
    bool gemapt = false;
    Vlak binnen;
    long geverfd = 0;
    pollfd wacht{xcb_get_file_descriptor(c), POLLIN, 0};
    while (gezien < 0 && nu() - begin < 20000 && waitpid(kind, nullptr, WNOHANG) == 0 && !xcb_connection_has_error(c)) {
        poll(&wacht, 1, 50);
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const Antwoord<xcb_generic_event_t> houder(e, &std::free);
            const int soort = e->response_type & 0x7f;
            if (!gemapt && soort == XCB_MAP_NOTIFY &&
                !reinterpret_cast<xcb_map_notify_event_t*>(e)->override_redirect) {
                gemapt = true;
                if (!getekend) {
                    gezien = nu();
                    break;
                }
                const xcb_window_t frame = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
                const xcb_window_t eigen = eigenVenster(c, frame, wmState);
                binnen = plekOpScherm(c, root, eigen ? eigen : frame);
            } else if (gemapt && getekend && soort == damageEvent) {
                const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
                geverfd += binnen.doorsnede({d->area.x, d->area.y, d->area.width, d->area.height}).oppervlak();
                if (binnen.oppervlak() > 0 && geverfd * 10 >= binnen.oppervlak() * 9) {
                    gezien = nu();
                    break;
                }
            }
        }
    }
    kill(-kind, SIGKILL);
    waitpid(kind, nullptr, 0);
    xcb_disconnect(c);
    if (gezien < 0)
        return 1;
    std::printf("%.3f\n", gezien - begin);
    return 0;
}
