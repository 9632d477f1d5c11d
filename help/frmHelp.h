#pragma once

#include <QWidget>

class QPushButton;

// The help screen: the help text scrolling up over a blue gradient. It closes itself by its button.
class frmHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    QPushButton* cmdEinde;
};
