#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

// The plane that holds a screen's controls at the layout's own size. In a window larger than the
// layout it keeps itself in the middle, so that every control moves as one, and with them whatever
// finds them by their geometry (clicks, the cursor cage, the boxes opened over a control). It is
// see-through: the window paints what lies behind it and around it.
class Middenvlak : public QWidget {
    Q_OBJECT
public:
    Middenvlak(QWidget* scherm, QSize opmaak);

    // Where the layout's top-left corner lies in a window of size `venster`: in the middle, rounded
    // down to a multiple of 4 pixels so that at any quarter scale factor it falls on whole screen
    // pixels; never left of or above the window's corner.
    static QPoint plaats(QSize venster, QSize opmaak);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void volg();
};
