#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Lets controls that are no buttons (labels used as links) act on a click: the left button pressed
// and released over the same control. Sliding off before the release cancels the click.
class KlikFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void volg(QWidget* w);

Q_SIGNALS:
    void geklikt(QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> ingedrukt_; // the control the left button went down on
};
