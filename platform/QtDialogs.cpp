#include "QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {
// Puts the box in the middle of `over`'s width, with its OK button's middle at `over`'s half height:
// when the pointer is confined to that widget, the box can still be closed with the mouse. A box
// wider than `over` moves aside as far as it must to bring its button in. Only a shown box is laid
// out.
void legOver(QWidget* box, QWidget* verplaats, QWidget* over)
{
    const QWidget* knop = box;
    if (auto* msg = qobject_cast<QMessageBox*>(box))
        if (const QAbstractButton* ok = msg->button(QMessageBox::Ok))
            knop = ok;
    const auto opScherm = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    const QRect doel = opScherm(over), geheel = opScherm(verplaats), k = opScherm(knop);
    int dx = doel.center().x() - geheel.center().x();
    if (k.width() <= doel.width())
        dx = std::clamp(dx, doel.left() - k.left(), doel.right() - k.right());
    verplaats->move(verplaats->pos() + QPoint(dx, doel.center().y() - k.center().y()));
}
} // namespace

QtDialogs::QtDialogs()
    : plaats_(QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? Plaats::InVenster
                                                                                   : Plaats::EigenVenster)
{
}

int QtDialogs::toon(QDialog* box, QWidget* parent, const QString& title, QWidget* over) const
{
    if (plaats_ == Plaats::EigenVenster || !parent) {
        if (over && over->isVisible()) {
            // Laid out off the screen first: shown where the toolkit puts it and moved after, the box
            // would leave a hole in the window it uncovers until that window repaints.
            box->setAttribute(Qt::WA_DontShowOnScreen);
            box->show();
            legOver(box, box, over);
            box->hide();
            box->setAttribute(Qt::WA_DontShowOnScreen, false);
        }
        return box->exec();
    }

    // Inside the parent's window: a raised panel with the title on top, over `over` or in the
    // middle of the window, that takes the keys at once.
    QWidget* venster = parent->window();
    QPointer<QFrame> paneel = new QFrame(venster);
    paneel->setObjectName(QStringLiteral("DialoogPaneel"));
    paneel->setAccessibleName(title);
    paneel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    paneel->setLineWidth(2);
    paneel->setAutoFillBackground(true);
    auto* laag = new QVBoxLayout(paneel);
    laag->setContentsMargins(2, 2, 2, 2);
    laag->setSpacing(0);
    auto* kop = new QLabel(title, paneel);
    kop->setObjectName(QStringLiteral("DialoogTitel"));
    QFont vet = kop->font();
    vet.setBold(true);
    kop->setFont(vet);
    kop->setContentsMargins(8, 4, 8, 4);
    kop->setAutoFillBackground(true);
    kop->setBackgroundRole(QPalette::Highlight);
    kop->setForegroundRole(QPalette::HighlightedText);
    laag->addWidget(kop);
    box->setParent(paneel, Qt::Widget);
    laag->addWidget(box);

    QEventLoop lus;
    QObject::connect(box, &QDialog::finished, &lus, &QEventLoop::quit);
    QObject::connect(paneel, &QObject::destroyed, &lus, &QEventLoop::quit);
    box->show();
    paneel->adjustSize();
    paneel->move(venster->rect().center() - paneel->rect().center());
    paneel->show();
    paneel->raise();
    if (over && over->isVisible() && over->window() == venster)
        legOver(box, paneel, over);
    venster->activateWindow();
    if (auto* invoer = box->findChild<QLineEdit*>())
        invoer->setFocus(Qt::ActiveWindowFocusReason);
    else
        box->setFocus(Qt::ActiveWindowFocusReason);
    QPointer<QDialog> nog(box);
    lus.exec();
    if (!paneel || !nog)
        return QDialog::Rejected;
    const int uitkomst = box->result();
    // The box belongs to the caller: it leaves the panel before the panel goes.
    box->hide();
    box->setParent(nullptr);
    delete paneel;
    return uitkomst;
}

QString QtDialogs::askText(QWidget* parent, const QString& title, const QString& prompt)
{
    return askName(parent, title, prompt, nullptr);
}

QString QtDialogs::askName(QWidget* parent, const QString& title, const QString& prompt, QCompleter* namen)
{
    // On the heap: a window closed meanwhile takes its children along.
    QPointer<QInputDialog> box = new QInputDialog(parent);
    box->setObjectName(QStringLiteral("InputBox"));
    box->setWindowTitle(title);
    box->setLabelText(prompt);
    box->setTextValue(QString());
    box->setInputMode(QInputDialog::TextInput);
    box->setOkButtonText(QStringLiteral("OK"));
    box->setCancelButtonText(QStringLiteral("Annuleren"));
    auto* veld = box->findChild<QLineEdit*>();
    veld->setMaxLength(maxNaam);
    if (namen)
        veld->setCompleter(namen);
    const bool ok = toon(box, parent, title, nullptr) == QDialog::Accepted && box;
    const QString tekst = ok ? box->textValue() : QString();
    delete box.data();
    return tekst;
}

void QtDialogs::message(QWidget* parent, const QString& text, Icon icon, QWidget* over)
{
    QPointer<QMessageBox> box = new QMessageBox(icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                                                QStringLiteral("Reken-uil"), text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("MessageBox"));
    toon(box, parent, box->windowTitle(), over);
    delete box.data();
}

void QtDialogs::feest(QWidget* parent, const QString& text, QWidget* over, QSize knop)
{
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Reken-uil"), text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("MessageBox"));
    // Twice the desktop's size, measured in pixels so that a font given in points or in pixels both grow.
    QFont groot = QApplication::font();
    groot.setPixelSize(2 * QFontInfo(QApplication::font()).pixelSize());
    groot.setBold(true);
    box->setFont(groot);
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->setMinimumSize(knop);
    toon(box, parent, box->windowTitle(), over);
    delete box.data();
}
