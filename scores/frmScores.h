#pragma once

#include "ZijScherm.h"

#include <array>

class QLabel;
class QPushButton;

// The score board: the five best results of the score table as it is when the board opens.
class frmScores : public ZijScherm {
    Q_OBJECT
public:
    static constexpr int Rijen = 5;

    explicit frmScores(QWidget* parent = nullptr);

    QLabel* imgHelp;
    std::array<QLabel*, Rijen> lblNaam, lblWoorden, lblLetters, lblScore;
    QLabel* Label1;
    QPushButton* cmdSluiten;

private:
    // The backdrop and the rows, from the files as they are now.
    void Form_Load();
};
