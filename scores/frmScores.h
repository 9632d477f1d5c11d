#pragma once

#include "ZijScherm.h"

class QPushButton;

// The score board: the five best results of the score table as it is when the board opens.
class frmScores : public ZijScherm {
    Q_OBJECT
public:
    explicit frmScores(QWidget* parent = nullptr);

    QPushButton* cmdSluiten;
};
