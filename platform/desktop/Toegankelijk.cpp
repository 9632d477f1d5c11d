/*
 * Gives widgets a description for screen readers by hanging a Houder on them as a child object.
 * The factory installed here finds that child when a reader asks for the widget, and builds either
 * the widget's own interface or the general one, which calls the functions in the description at
 * each question. Widgets without a Houder are left to the toolkit.
 */
#include "Toegankelijk.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {
// Carries a control's description; a child of the control, so it goes with it.
class Houder : public QObject {
public:
    Houder(QWidget* w, Toegankelijk::Bediening b, std::function<QAccessibleInterface*(QWidget*)> maak = {})
        : QObject(w), bediening(std::move(b)), eigen(std::move(maak))
    {
    }
    Toegankelijk::Bediening bediening;
    std::function<QAccessibleInterface*(QWidget*)> eigen;
};

Houder* houder(QObject* o)
{
    // Houder has no Q_OBJECT macro, so dynamic_cast is needed to tell it from the other children.
    if (o)
        for (QObject* kind : o->children())
            if (auto* h = dynamic_cast<Houder*>(kind))
                return h;
    return nullptr;
}

class Interface : public QAccessibleWidget {
public:
    explicit Interface(QWidget* w) : QAccessibleWidget(w) {}

    QAccessible::Role role() const override { return b().rol ? b().rol() : QAccessibleWidget::role(); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && b().naam)
            return b().naam();
        if (t == QAccessible::Description && b().beschrijving)
            return b().beschrijving();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Only a control with an action is marked disabled here; one without keeps the toolkit's
        // state.
        if (b().doe && !bruikbaar())
            s.disabled = true;
        return s;
    }
    QStringList actionNames() const override
    {
        QStringList namen = QAccessibleWidget::actionNames();
        if (b().doe && bruikbaar())
            namen.prepend(pressAction());
        return namen;
    }
    void doAction(const QString& actie) override
    {
        // Checked again at the moment of the press, as the control may have become unusable since
        // the reader asked for the action names.
        if (actie == pressAction() && b().doe && bruikbaar())
            b().doe();
        else
            QAccessibleWidget::doAction(actie);
    }

private:
    // Looked up each time: the control may be described anew.
    const Toegankelijk::Bediening& b() const
    {
        // The empty description stands in when no Houder is found, so b() can return a reference
        // and each question falls back to the toolkit.
        static const Toegankelijk::Bediening geen;
        const Houder* h = houder(object());
        return h ? h->bediening : geen;
    }
    bool bruikbaar() const { return !b().bruikbaar || b().bruikbaar(); }
};

QAccessibleInterface* fabriek(const QString&, QObject* o)
{
    const Houder* h = houder(o);
    // Null tells the toolkit that this factory does not know the object, and it looks further.
    if (!h || !o->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(o);
    return h->eigen ? h->eigen(w) : new Interface(w);
}

void beschrijf(QWidget* w, Toegankelijk::Bediening b, std::function<QAccessibleInterface*(QWidget*)> maak)
{
    // A static initialiser runs once, so the factory is installed at the first description only.
    static const bool geinstalleerd = (QAccessible::installFactory(fabriek), true);
    Q_UNUSED(geinstalleerd);
    // Building the control (its text set) may already have described it as the toolkit does, for a
    // reader that listens: that description goes, and the next question gets the new one.
    if (QAccessibleInterface* oud = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(oud));
    // The old Houder must go before the new one comes, as houder() returns the first it finds. The
    // widget owns the new one.
    delete houder(w);
    new Houder(w, std::move(b), std::move(maak));
}
} // namespace

void Toegankelijk::zet(QWidget* w, Bediening b)
{
    beschrijf(w, std::move(b), {});
}

void Toegankelijk::zetEigen(QWidget* w, std::function<QAccessibleInterface*(QWidget*)> maak)
{
    beschrijf(w, {}, std::move(maak));
}
