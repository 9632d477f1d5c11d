/*
 * Builds a side screen with contact details, the usage agreement in a read-only box and a button
 * that closes it. A link can be opened by mouse, by key or by a screen reader's action; these
 * paths meet in lblMail_Click and lblURL_Click, which hand an address to the LinkOpener. The
 * constructor creates the widgets, ties both links to the click filter, the key filter and the
 * accessibility actions, and sets their pointer last, once the labels exist.
 */
#include "frmGebruik.h"

#include "KlikFilter.h"
#include "LinkOpener.h"
#include "Maker.h"
#include "Opmaak.h"
#include "ScherpBeeld.h"
#include "Toegankelijk.h"
#include "Twips.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>

#include <algorithm>

namespace {
// The pointing hand with its fingertip as the hot spot; the desktop's own hand where the picture
// is missing.
QCursor handCursor()
{
    return ScherpBeeld::wijzer(QStringLiteral(":/ui/hand.png"), QSize(32, 32), QPoint(13, 5))
        .value_or(QCursor(Qt::PointingHandCursor));
}

QString overeenkomst()
{
    QFile tekst(QStringLiteral(":/data/Overeenkomst.txt"));
    // A short built-in text stands in when the resource cannot be opened; a file that opens but is
    // empty gives an empty box.
    if (!tekst.open(QIODevice::ReadOnly))
        return QStringLiteral("Reken-uil is een rekenspel van KLAVER. U mag het gratis gebruiken, thuis en op "
                              "school, maar niet verkopen.");
    return QString::fromUtf8(tekst.readAll());
}

// A caption too long for its button goes on two lines, broken at the last space that fits; the
// button is high enough for two.
void breekOm(QPushButton* knop)
{
    const QString tekst = knop->text();
    // 8 px of the width are kept free for the button's edges.
    const int ruimte = knop->width() - 8;
    const QFontMetrics maat(knop->font());
    // The ampersand marks the shortcut letter and is not painted, so it is left out of the
    // measure.
    auto breed = [&](const QString& t) { return maat.horizontalAdvance(QString(t).remove(QLatin1Char('&'))); };
    if (breed(tekst) <= ruimte)
        return;
    // Walks back from the last space, so the first line gets as many words as fit. The loop must
    // stop at 0: from there i - 1 would be -1, which lastIndexOf takes as the last character, and
    // the search would start over. Without a space that fits, the caption stays on one line.
    for (qsizetype i = tekst.lastIndexOf(QLatin1Char(' ')); i > 0; i = tekst.lastIndexOf(QLatin1Char(' '), i - 1)) {
        if (breed(tekst.left(i)) <= ruimte) {
            knop->setText(tekst.left(i) + QLatin1Char('\n') + tekst.mid(i + 1));
            return;
        }
    }
}

// A link text that may run on past its box rather than lose its end.
QLabel* link(QWidget* ouder, const QString& naam, const QString& tekst, int x, int y, int w, int h)
{
    QLabel* l = Bouw::vak(ouder, naam, tekst, x, y, w, h, arial(12), Kleur::blauw, Qt::AlignLeft | Qt::AlignTop);
    // Left to itself a QLabel guesses whether its text is rich text; this shows the address
    // literally.
    l->setTextFormat(Qt::PlainText);
    // Tab reaches the link, and a frame shows that it has the keys.
    l->setFocusPolicy(Qt::StrongFocus);
    // The border is there without focus too, but transparent, so the text does not shift when the
    // dotted one appears.
    l->setStyleSheet(QStringLiteral("QLabel { border: 1px solid transparent; }"
                                    "QLabel:focus { border: 1px dotted %1; }")
                         .arg(Kleur::blauw.name()));
    // Widens only: with a box of 200 px, a hint of 240 gives 242 and a hint of 150 leaves 200.
    l->resize(std::max(l->width(), l->sizeHint().width() + 2), l->height());
    return l;
}
} // namespace

// The screen keeps a reference to `links`, so that object must outlive it.
frmGebruik::frmGebruik(LinkOpener& links, bool geluidUit, QWidget* parent)
    : ZijScherm(QStringLiteral("frmGebruik"), Kleur::lichtgrijs, parent), lblGeluid(nullptr), links_(links)
{
    setWindowTitle(QStringLiteral("   KLAVER - Uw partner in educatieve software"));
    imgLogo = Bouw::beeld(vlak(), QStringLiteral("imgLogo"), 360, 240, 3240, 2220);
    imgLogo->setPixmap(ScherpBeeld::laad(QStringLiteral(":/ui/klaver.png")));

    const QFont kop = arial(12);
    const Qt::Alignment linksBoven = Qt::AlignLeft | Qt::AlignTop;
    lblEmail = Bouw::vak(vlak(), QStringLiteral("lblEmail"), QStringLiteral("E-mail : "), 3840, 240, 1095, 375, kop,
                         Kleur::marine, linksBoven);
    lblMail = link(vlak(), QStringLiteral("lblMail"), Maker::email, 5280, 240, 3255, 375);
    lblWebsite = Bouw::vak(vlak(), QStringLiteral("lblWebsite"), QStringLiteral("Website : "), 3840, 1680, 1455, 375,
                           kop, Kleur::marine, linksBoven);
    lblURL = link(vlak(), QStringLiteral("lblURL"), Maker::website, 5280, 1680, 3735, 375);
    lblGebruik = Bouw::vak(vlak(), QStringLiteral("lblGebruik"), QStringLiteral("GEBRUIKSOVEREENKOMST"), 360, 2760,
                           4455, 495, arial(14.25, true, true), Kleur::rood, linksBoven);

    Text2 = Bouw::maak<QPlainTextEdit>(vlak(), QStringLiteral("Text2"));
    Text2->setGeometry(Twips::rect(360, 3360, 11535, 3735));
    Text2->setFont(arial(9.75, false));
    Text2->setPlainText(overeenkomst());
    // It can be scrolled and selected, by mouse and by keyboard, but not changed.
    Text2->setReadOnly(true);
    // setReadOnly sets these flags itself and leaves out the keyboard, so this call has to come
    // after it.
    Text2->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2->setTabChangesFocus(true);
    // Background and text colour are set together: a dark desktop theme could otherwise put its
    // light text on the pale yellow.
    QPalette geel = Text2->palette();
    geel.setColor(QPalette::Base, Kleur::lichtgeel);
    geel.setColor(QPalette::Text, Kleur::zwart);
    Text2->setPalette(geel);

    cmdSluit =
        Bouw::knop(vlak(), QStringLiteral("cmdSluit"), QStringLiteral("Ik heb de overeenkomst gelezen en ga &akkoord"),
                   4680, 7440, 3375, 615, arial(9.75), Kleur::lichtgrijs);
    // Needs the button's final text, font and width, so it follows Bouw::knop.
    breekOm(cmdSluit);
    if (geluidUit)
        lblGeluid = Bouw::vak(vlak(), QStringLiteral("lblGeluid"),
                              QStringLiteral("Het geluid staat uit: de geluidsmodule kon niet geladen worden."), 360,
                              8295, 11535, 375, kop, Kleur::donkerrood, Qt::AlignHCenter | Qt::AlignTop);
    connect(cmdSluit, &QPushButton::clicked, this, &ZijScherm::sluit);
    zetSluitKnop(this, cmdSluit);

    klik_ = new KlikFilter(this);
    // The click filter reports the mouse; this screen's own eventFilter takes the keys.
    for (QLabel* l : {lblMail, lblURL}) {
        klik_->volg(l);
        l->installEventFilter(this);
    }
    // Links to a reader too: a link, named by what it opens, that opens by its action.
    Toegankelijk::zet(lblMail, {.rol = [] { return QAccessible::Link; },
                                .naam = [] { return QStringLiteral("E-mail : ") + Maker::email; },
                                .doe = [this] { lblMail_Click(); }});
    Toegankelijk::zet(lblURL, {.rol = [] { return QAccessible::Link; },
                               .naam = [] { return QStringLiteral("Website : ") + Maker::website; },
                               .doe = [this] { lblURL_Click(); }});
    // Two labels are followed, so whatever is not lblMail must be lblURL. A third link in the loop
    // above needs its own branch here, or it would open the web site.
    connect(klik_, &KlikFilter::geklikt, this, [this](QWidget* w) {
        if (w == lblMail)
            lblMail_Click();
        else
            lblURL_Click();
    });

    Form_Load();
}

// Enter or Space on a link that has the keys opens it, as a click does.
bool frmGebruik::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == lblMail || watched == lblURL)) {
        const auto* toets = static_cast<QKeyEvent*>(event);
        // Enter on the numeric keypad carries KeypadModifier, so that one is let through;
        // combinations with Ctrl, Alt or Shift are left to the base class.
        if (toets->modifiers() == Qt::NoModifier || toets->modifiers() == Qt::KeypadModifier) {
            switch (toets->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                watched == lblMail ? lblMail_Click() : lblURL_Click();
                // The key is used up here and goes no further, to the label or the widgets around
                // it.
                return true;
            default:
                break;
            }
        }
    }
    return ZijScherm::eventFilter(watched, event);
}

void frmGebruik::Form_Load()
{
    curHand = handCursor();
    lblMail->setCursor(curHand);
    lblURL->setCursor(curHand);
}

void frmGebruik::lblMail_Click()
{
    // Builds mailto:address?subject=text. A mailto address has no host part, so it goes in as the
    // path; QUrl and QUrlQuery take care of characters such as spaces in the subject.
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(Maker::email);
    QUrlQuery vraag;
    vraag.addQueryItem(QStringLiteral("subject"), Maker::onderwerp);
    mail.setQuery(vraag);
    links_.open(mail);
}

void frmGebruik::lblURL_Click()
{
    links_.open(QUrl(Maker::website));
}
