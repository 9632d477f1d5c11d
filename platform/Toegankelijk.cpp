/*
 * Lets a widget answer assistive technology through callbacks for its role, name, description,
 * usability and press action. zet stores them in a child object of the widget and installs a
 * factory, which gives an Interface to a widget that has such a child. The Interface finds the
 * callbacks through that child on each query, and where one is unset it falls back on what
 * QAccessibleWidget answers.
 */
#include "Toegankelijk.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {
// Carries a control's description; a child of the control, so it goes with it.
class Houder : public QObject {
public:
    Houder(QWidget* w, Toegankelijk::Bediening b) : QObject(w), bediening(std::move(b)) {}
    Toegankelijk::Bediening bediening;
};

// Looks at direct children only, and a null object gives null. The cast is dynamic_cast because
// Houder has no Q_OBJECT macro for qobject_cast to work with.
Houder* houder(QObject* o)
{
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
        // Disabled is only ever added: a widget the toolkit reports as disabled stays so, whatever
        // bruikbaar says.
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
        if (actie == pressAction() && b().doe && bruikbaar())
            b().doe();
        else
            QAccessibleWidget::doAction(actie);
    }

private:
    // Looked up each time: the control may be described anew.
    const Toegankelijk::Bediening& b() const
    {
        static const Toegankelijk::Bediening geen;
        const Houder* h = houder(object());
        return h ? h->bediening : geen;
    }
    // Without a bruikbaar callback the control counts as usable.
    bool bruikbaar() const { return !b().bruikbaar || b().bruikbaar(); }
};

QAccessibleInterface* fabriek(const QString&, QObject* o)
{
    return houder(o) && o->isWidgetType() ? new Interface(static_cast<QWidget*>(o)) : nullptr;
}
} // namespace

void Toegankelijk::zet(QWidget* w, Bediening b)
{
    // The static's initialiser runs once, so the factory is installed on the first call only.
    static const bool geinstalleerd = (QAccessible::installFactory(fabriek), true);
    Q_UNUSED(geinstalleerd);
    // The old holder goes first: houder returns the first one it finds, which would otherwise
    // still be the old description.
    delete houder(w);
    new Houder(w, std::move(b));
    // Building the control (its text set) may already have described it as the toolkit does, for a
    // reader that listens: that description goes.
    if (QAccessibleInterface* oud = QAccessible::queryAccessibleInterface(w); oud && !dynamic_cast<Interface*>(oud))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(oud));
}

void Toegankelijk::naamVeranderd(QWidget* w)
{
    QAccessibleEvent e(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&e);
}
