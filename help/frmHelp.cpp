#include "frmHelp.h"

#include "Middenvlak.h"
#include "Opmaak.h"
#include "ProgramFolder.h"
#include "RegularFile.h"
#include "Schaal.h"
#include "Toegankelijk.h"
#include "Twips.h"
#include "Vlak.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {
constexpr int breedte = 8415, paneelHoogte = 4215, vensterHoogte = 4920; // twips
// A help file larger than this is not read: far more than 3000 lines of any sensible length.
constexpr qint64 maxBytes = 16 * 1024 * 1024;
} // namespace

frmHelp::frmHelp(QWidget* parent)
    : QWidget(parent), picBuffer(Twips::size(breedte, paneelHoogte), QImage::Format_RGB32),
      picBackBuffer(picBuffer.size(), QImage::Format_RGB32), regels_(arial(HelpScroll::Punten)),
      rand_(QFontMetrics(arial(HelpScroll::Punten), &picBuffer).height())
{
    setObjectName(QStringLiteral("frmHelp"));
    // A tool window: no buttons of its own and no place in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("   UITLEG  BIJ  REKEN-UIL"));
    setFixedSize(Twips::size(breedte, vensterHoogte));
    zetAchtergrond(this, Kleur::lichtgrijs);

    picEinde = Bouw::maak<Vlak>(this, QStringLiteral("picEinde"));
    picEinde->setGeometry(Twips::rect(0, 0, breedte, paneelHoogte));
    // A reader reads the whole text at once rather than watching it pass.
    Toegankelijk::zet(picEinde, {.rol = [] { return QAccessible::StaticText; },
                                 .naam = [] { return QStringLiteral("Uitleg bij Reken-uil"); },
                                 .beschrijving =
                                     [this] {
                                         QStringList t;
                                         for (int k = 1; k <= scroll.AantalRegels(); ++k)
                                             t << scroll.regel(k);
                                         return t.join(QLatin1Char('\n'));
                                     }});
    picBuffer.fill(Qt::black);
    picBackBuffer.fill(Qt::black);

    cmdEinde = Bouw::knop(this, QStringLiteral("cmdEinde"), QStringLiteral("Sluiten"), 3720, 4320, 1215, 495,
                          arial(15.75, false), Kleur::cyaan);
    cmdEinde->hide();
    cmdEinde->setAutoDefault(true); // Enter presses it, as Space does
    connect(cmdEinde, &QPushButton::clicked, this, &frmHelp::cmdEinde_Click);

    // The window takes the keys as it opens, so that Escape closes it at once, as Alt+F4 does; its
    // button is hidden until the text has passed.
    setFocusPolicy(Qt::StrongFocus);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Drawn inside the game's window, several help screens share that window: each its own Escape.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &frmHelp::cmdEinde_Click);

    tmrVeld = new QTimer(this);
    tmrVeld->setObjectName(QStringLiteral("tmrVeld"));
    connect(tmrVeld, &QTimer::timeout, this, &frmHelp::tmrVeld_Timer);
}

void frmHelp::showEvent(QShowEvent* event)
{
    if (!geladen_) {
        geladen_ = true;
        laadStappen();
    }
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        activateWindow();
        if (!cmdEinde->hasFocus())
            setFocus(Qt::ActiveWindowFocusReason);
    }
}

QPoint frmHelp::opmaakMidden(QPoint hoek)
{
    return hoek + QPoint(Schaal::spelscherm.width() / 2, Schaal::spelscherm.height() / 2);
}

// The whole window, with its frame, on the middle of the game's layout (or of the screen, without a
// game screen); drawn inside a window, on the middle of the layout there.
void frmHelp::naarZijnPlaats()
{
    QRect plaats(QPoint(), size());
    if (QWidget* venster = isWindow() ? nullptr : parentWidget()) {
        plaats.moveCenter(opmaakMidden(Middenvlak::plaats(venster->size(), Schaal::spelscherm)));
        setGeometry(plaats);
        return;
    }
    const QScreen* s = screen();
    const QMargins eigen = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QMargins rand = eigen.isNull() ? vensterRand_ : eigen;
    plaats.moveCenter(midden_.value_or(s ? s->availableGeometry().center() : QPoint()));
    setGeometry(plaats.translated((rand.left() - rand.right()) / 2, (rand.top() - rand.bottom()) / 2));
}

void frmHelp::legIn(QWidget* venster)
{
    // Shown, or hidden only with the window it was drawn in.
    const bool getoond = parentWidget() ? isVisibleTo(parentWidget()) : isVisible();
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    setParent(venster, Qt::Widget);
    venster->installEventFilter(this);
    naarZijnPlaats();
    if (getoond)
        show();
}

// Drawn inside a window, it keeps to the layout's middle as that window changes size.
bool frmHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        naarZijnPlaats();
    return QWidget::eventFilter(watched, event);
}

void frmHelp::laadStappen()
{
    // The window goes to its place on the first and every later pass alike.
    naarZijnPlaats();
    const std::optional<QByteArray> bytes =
        RegularFile::read(ProgramFolder::data(QStringLiteral("Help.txt")), maxBytes);
    // A missing or unreadable file scrolls nothing; the close button then shows at once.
    scroll.laad(bytes ? HelpScroll::leesTekst(*bytes) : QStringList(), picBuffer.height());
    regels_.vergeet();
    TekenAchtergrond(picBackBuffer);
    tmrVeld->start(40);
    toonKnop();
}

void frmHelp::toonKnop()
{
    if (cmdEinde->isVisibleTo(this) == scroll.sluitKnop())
        return;
    cmdEinde->setVisible(scroll.sluitKnop());
    // A child playing by keyboard closes the window straight away.
    if (scroll.sluitKnop())
        cmdEinde->setFocus();
}

void frmHelp::TekenAchtergrond(QImage& vlak)
{
    const int W = Twips::fromPx(vlak.width()), Hs = Twips::fromPx(vlak.height());
    if (Hs <= 0)
        return;
    QPainter p(&vlak);
    p.scale(1.0 / Twips::perPixel, 1.0 / Twips::perPixel);
    // Bands 5 twips apart and 6 high, each overlapping the one above: three to a pixel row.
    float b = 255.0f;
    const float s = -1275.0f / static_cast<float>(Hs);
    for (int y = 0; y <= Hs; y += 5) {
        const int blauw = std::clamp(static_cast<int>(std::lround(b)), 0, 255);
        p.fillRect(QRectF(QPointF(-1, y - 1), QPointF(W, y + 5)), QColor(0, 0, blauw));
        b += s;
    }
}

void frmHelp::tmrVeld_Timer()
{
    stelSamen();
    scroll.tik([this] {
        tmrVeld->stop();
        laadStappen();
    });
    toonKnop();
    picEinde->toon(picBuffer);
}

// The frame: the gradient, then the lines. Lines that cannot touch the pane are left out, so a
// frame costs the same however long the text is.
void frmHelp::stelSamen()
{
    blokKopie(picBackBuffer, picBuffer);
    QPainter p(&picBuffer);
    // Accents reach above a line's top and low letters below the next one's: a line's height of margin.
    const HelpScroll::Bereik te = scroll.teTekenen(rand_, 2 * rand_);
    regels_.teken(p, scroll, te.eerste, te.laatste, picBuffer.width());
}

void frmHelp::cmdEinde_Click()
{
    close();
}

void frmHelp::closeEvent(QCloseEvent* event)
{
    tmrVeld->stop();
    QWidget::closeEvent(event);
}
