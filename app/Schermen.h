#pragma once

#include "Platform.h"
#include "Rekenscherm.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class frmMuziek;

// The screen flow of the program, in one place: which screen opens which, who hands what over,
// and when each screen is created, hidden, shown again and discarded.
class Schermen : public QObject {
    Q_OBJECT
public:
    explicit Schermen(const Platform& platform, QObject* parent = nullptr);
    ~Schermen() override;

    // The player's name, upper case once the start-up has set it.
    QString SpelerNaam;

    // Creates the hidden music host and starts the start tune.
    void startMuziek();
    QString vraagNaam(QWidget* parent);
    // Opens a fresh game screen of variant 1, 2 or 3 with the player's name; it replaces the
    // screen that is open.
    Rekenscherm* openSpel(int nummer);

    Rekenscherm* spel() const { return spel_; }
    frmMuziek* muziek() const { return muziek_.get(); }

private:
    void verlaat();

    Platform platform_;
    std::unique_ptr<frmMuziek> muziek_;
    QPointer<Rekenscherm> spel_;
};
