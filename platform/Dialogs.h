#pragma once

#include <QSize>
#include <QString>

class QCompleter;
class QWidget;

// The modal steps of the program: the name prompt and the message box. Screens go through
// this interface so that tests can answer them.
class Dialogs {
public:
    enum class Icon { None, Stop };
    // The name prompt takes no more characters than this: the prompt asks for 15 letters, and a name
    // of thousands would push every view that shows it past the screen.
    static constexpr int maxNaam = 40;

    virtual ~Dialogs() = default;

    // Modal input box with OK and Cancel; returns the typed text, or empty text for Cancel.
    virtual QString askText(QWidget* parent, const QString& title, const QString& prompt) = 0;
    // The same box, with `namen` offering names below the field as the child types (none when null).
    virtual QString askName(QWidget* parent, const QString& title, const QString& prompt, QCompleter* namen)
    {
        (void)namen;
        return askText(parent, title, prompt);
    }

    // Modal message box titled "Reken-uil" with one OK button. When `over` is given, the box is
    // centred over that widget instead of over its parent.
    virtual void message(QWidget* parent, const QString& text, Icon icon = Icon::None, QWidget* over = nullptr) = 0;
    // The box after a solved sum: the same box, titled and closed the same way, at a child's size:
    // its text at least twice the desktop's size, its OK button at least `knop` large.
    virtual void feest(QWidget* parent, const QString& text, QWidget* over, QSize knop)
    {
        (void)knop;
        message(parent, text, Icon::None, over);
    }
};
