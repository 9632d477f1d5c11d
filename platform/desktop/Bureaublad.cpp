#include "Bureaublad.h"

#include "Melding.h"

#include "Schaal.h"
#include "XcbAtoom.h"
#include "Zichtbaar.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QRect>

#include <wayland-client-core.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>

namespace {
constexpr char platformIid[] = "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3";

// The library's own way of logging, which it cannot be given back.
void naarStderr(const char* vorm, va_list args)
{
    std::vfprintf(stderr, vorm, args);
}

template <typename T> using Antwoord = std::unique_ptr<T, decltype(&std::free)>;

Antwoord<xcb_get_property_reply_t> eigenschap(xcb_connection_t* c, xcb_window_t w, const char* naam, xcb_atom_t type,
                                              uint32_t lengte)
{
    const xcb_atom_t a = xcbAtoom(c, naam, true);
    if (a == XCB_ATOM_NONE)
        return {nullptr, &std::free};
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
    const auto gebied = eigenschap(c, s->root, "_NET_WORKAREA", XCB_ATOM_CARDINAL, 4 * (bureau + 1));
    if (!gebied || gebied->format != 32 || xcb_get_property_value_length(gebied.get()) < int(16 * (bureau + 1)))
        return scherm;
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(gebied.get())) + 4 * bureau;
    const QRect vrij = QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3])) & scherm;
    return vrij.isEmpty() ? scherm : vrij;
}

// Xft.dpi above 96 makes the toolkit draw larger by itself; the room is measured in its units.
double schermFactor(xcb_connection_t* c, const xcb_screen_t* s)
{
    const auto bronnen = eigenschap(c, s->root, "RESOURCE_MANAGER", XCB_ATOM_STRING, 64 * 1024);
    if (!bronnen)
        return 1.0;
    const QByteArray tekst(static_cast<const char*>(xcb_get_property_value(bronnen.get())),
                           xcb_get_property_value_length(bronnen.get()));
    for (const QByteArray& regel : tekst.split('\n')) {
        if (!regel.startsWith("Xft.dpi:"))
            continue;
        bool ok = false;
        const double dpi = regel.mid(8).trimmed().toDouble(&ok);
        return ok && dpi > 0 ? dpi / 96.0 : 1.0;
    }
    return 1.0;
}
} // namespace

QStringList Bureaublad::platforms()
{
    const QString gekozen = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!gekozen.isEmpty())
        return gekozen.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // As the toolkit decides: Wayland first when anything speaks of it, X11 always behind.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        return {QStringLiteral("wayland"), QStringLiteral("xcb")};
    return {QStringLiteral("xcb")};
}

bool Bureaublad::heeftPlugin(const QString& naam)
{
    // Where the toolkit looks for its window-system plugins, and how it tells them apart: by the keys
    // in their metadata, read without loading them.
    QStringList mappen;
    if (const QString eigen = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !eigen.isEmpty())
        mappen << eigen;
    for (const QString& pad : qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        mappen << pad + QStringLiteral("/platforms");
    mappen << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    const auto kent = [&naam](const QString& bestand) {
        const QJsonObject meta = QPluginLoader(bestand).metaData();
        if (meta.value(QLatin1String("IID")).toString() != QLatin1String(platformIid))
            return false;
        const QJsonArray sleutels =
            meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
        return std::any_of(sleutels.begin(), sleutels.end(), [&naam](const QJsonValue& sleutel) {
            return sleutel.toString().compare(naam, Qt::CaseInsensitive) == 0;
        });
    };
    // A plugin is mostly named after its window system: that file alone is read first, which spares
    // the start of the program reading all the others.
    const QString gok = QStringLiteral("libq%1.so").arg(naam.toLower());
    for (const QString& map : std::as_const(mappen))
        if (const QString pad = QDir(map).filePath(gok); !naam.isEmpty() && QFileInfo::exists(pad) && kent(pad))
            return true;
    for (const QString& map : std::as_const(mappen)) {
        const QDir dir(map);
        const QStringList bestanden = dir.entryList(QDir::Files);
        if (std::any_of(bestanden.begin(), bestanden.end(), [&](const QString& b) { return kent(dir.filePath(b)); }))
            return true;
    }
    return false;
}

bool Bureaublad::compositorAntwoordt()
{
    // A connection handed over by whoever started the program is the toolkit's to take.
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return true;
    // The library says on the terminal why it could not connect; the program says it in its own line.
    wl_log_set_handler_client([](const char*, va_list) {});
    wl_display* d = wl_display_connect(nullptr);
    wl_log_set_handler_client(naarStderr);
    if (!d)
        return false;
    wl_display_disconnect(d);
    return true;
}

namespace {
QString zichtbaarQ(const QByteArray& tekst)
{
    return QString::fromStdString(zichtbaar(tekst.toStdString()));
}

// Connects to the X display; nothing when it answers, else why not.
std::optional<QString> probeerX(Bureaublad::Toestand& t)
{
    const QByteArray scherm = qgetenv("DISPLAY");
    int nummer = 0;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> c(xcb_connect(nullptr, &nummer),
                                                                         &xcb_disconnect);
    if (!c || xcb_connection_has_error(c.get())) {
        if (scherm.isEmpty())
            return QStringLiteral("DISPLAY is leeg: er is geen beeldscherm om op te openen");
        return QStringLiteral("het beeldscherm \"%1\" (DISPLAY) antwoordt niet").arg(zichtbaarQ(scherm));
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
    for (int i = 0; i < nummer && it.rem; ++i)
        xcb_screen_next(&it);
    if (it.rem) {
        const QRect vrij = werkgebied(c.get(), it.data);
        const double factor = schermFactor(c.get(), it.data);
        t.ruimte = QSize(int(vrij.width() / factor), int(vrij.height() / factor));
    }
    return std::nullopt;
}

std::optional<QString> probeerWayland()
{
    if (Bureaublad::compositorAntwoordt())
        return std::nullopt;
    // The library's own default when the variable is not set.
    const QByteArray naam =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ? qgetenv("WAYLAND_DISPLAY") : QByteArrayLiteral("wayland-0");
    return QStringLiteral("de Wayland-compositor \"%1\" (WAYLAND_DISPLAY) antwoordt niet").arg(zichtbaarQ(naam));
}

// QT_QPA_PLATFORM as the user set it (null: not set), while the toolkit starts on another choice.
std::optional<QByteArray> eigenPlatform;
} // namespace

Bureaublad::Toestand Bureaublad::zoek()
{
    Toestand t;
    for (const QString& ingang : platforms()) {
        const QString naam = ingang.section(QLatin1Char(':'), 0, 0).toLower();
        std::optional<QString> bezwaar;
        if (!heeftPlugin(naam))
            bezwaar = naam.startsWith(QLatin1String("wayland"))
                          ? QStringLiteral("de Wayland-module van Qt (qt6-wayland) is niet geïnstalleerd")
                          : QStringLiteral("Qt kent het platform \"%1\" (QT_QPA_PLATFORM) niet")
                                .arg(zichtbaarQ(naam.toUtf8()));
        else if (naam == QLatin1String("xcb"))
            bezwaar = probeerX(t);
        else if (naam.startsWith(QLatin1String("wayland")))
            bezwaar = probeerWayland();
        // Every other window system is left to the toolkit.
        if (!bezwaar) {
            t.platform = ingang;
            return t;
        }
        t.bezwaren << *bezwaar;
    }
    t.bereikbaar = false;
    return t;
}

QString Bureaublad::melding(const Toestand& t)
{
    return foutRegel(QStringLiteral("Reken-uil heeft een grafisch bureaublad nodig, maar %1.")
                         .arg(t.bezwaren.join(QStringLiteral("; "))));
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
    // The toolkit would try the ones before the one that works as well, and say so on the terminal.
    if (t.platform != platforms().value(0)) {
        eigenPlatform = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM") : QByteArray();
        qputenv("QT_QPA_PLATFORM", t.platform.toUtf8());
    }
    Schaal::pasToe(t.ruimte);
    kiesBeeldoverdracht();
    return std::nullopt;
}

void Bureaublad::naStart()
{
    if (!eigenPlatform)
        return;
    if (eigenPlatform->isNull())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", *eigenPlatform);
    eigenPlatform.reset();
}
