#pragma once

#include "Dialogs.h"

class QtDialogs final : public Dialogs {
public:
    QString askText(QWidget* parent, const QString& title, const QString& prompt) override;
    void message(QWidget* parent, const QString& text, Icon icon = Icon::None,
                 QWidget* over = nullptr) override;
};
