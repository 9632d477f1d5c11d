#pragma once

#include "ZijScherm.h"

class LinkOpener;
class QPushButton;

// The info screen: who made the program, its usage agreement, and links to mail and the web site.
class frmGebruik : public ZijScherm {
    Q_OBJECT
public:
    explicit frmGebruik(LinkOpener& links, QWidget* parent = nullptr);

    QPushButton* cmdSluit;

private:
    LinkOpener& links_;
};
