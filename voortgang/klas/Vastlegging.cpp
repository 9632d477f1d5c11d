/*
 * Builds the writer on first use and hangs the sender onto its hooks: opening the store first
 * clears out old rows, then starts the sender, which later writes wake.
 */
#include "Vastlegging.h"

#include "Bewaartermijn.h"
#include "Melding.h"

Vastlegging::Vastlegging(QString pad, Schrijver::Melder melder, KlasZender::Instelling klas, QString computer)
    : pad_(std::move(pad)), melder_(melder ? std::move(melder) : meldFout), klas_(std::move(klas)),
      computer_(std::move(computer))
{
}

Vastlegging::~Vastlegging()
{
    // The hooks reach zender_ through `this`, so the writer that holds them goes first.
    schrijver_.reset();
    zender_.reset();
}

Schrijver& Vastlegging::schrijver()
{
    if (!schrijver_) {
        Schrijver::Haken haken;
        haken.geopend = [this](QSqlDatabase db) {
            if (bewaren_ > 0 && !opgeruimd_) {
                // Set before the work, so that a failed clean-up is not tried again by this
                // object.
                opgeruimd_ = true;
                const Bewaartermijn::Uitkomst u = Bewaartermijn::ruimOp(db, Bewaartermijn::grens(bewaren_));
                melder_(Bewaartermijn::regel(u, bewaren_, QStringLiteral("deze computer")));
                if (!u.gelukt && !u.detail.isEmpty())
                    meldDetail(u.detail);
            }
            if (klas_.verbinding.isEmpty() || zender_)
                return;
            // Filled in before the sender is made, since that takes klas_ by value.
            klas_.sessieGrens = KlasZender::sessieGrens(db);
            zender_ = std::make_unique<KlasZender>(pad_, klas_, melder_);
            zender_->start();
        };
        if (!klas_.verbinding.isEmpty()) {
            haken.geschreven = [this] {
                if (zender_)
                    zender_->wek();
            };
        }
        schrijver_ = std::make_unique<Schrijver>(pad_, melder_, std::move(haken), computer_);
    }
    return *schrijver_;
}
