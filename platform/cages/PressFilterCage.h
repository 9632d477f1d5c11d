#pragma once

#include "CursorCage.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

// The cage that works on every desktop, also where the pointer itself cannot be held (Wayland,
// offscreen): while it holds, mouse presses and double-clicks outside the area's rectangle on the
// screen are refused, wherever they land. Whether a press may pass is decided by its place on the
// screen, not by the widget it goes to, so a message box lying over the area stays clickable.
// A release goes the way its press went, so no widget is left with half a click.
class PressFilterCage final : public QObject, public CursorCage {
    Q_OBJECT
public:
    explicit PressFilterCage(QObject* parent = nullptr);
    ~PressFilterCage() override;

    void confine(QWidget* area) override;
    void release() override;
    bool isConfined() const override { return !area_.isNull(); }

    // Whether a press at this point of the screen may go through now.
    bool laatDoor(const QPointF& globaal) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> area_;
    QMetaObject::Connection weg_;
    Qt::MouseButtons geweigerd_; // buttons whose press was refused; their release is refused too
};
