#pragma once

#include "Spraak.h"

#include <memory>
#include <thread>
#include <vector>

class QTextToSpeech;

// Speech through the desktop's speech service (speech-dispatcher) with a Dutch voice. The service is
// reached only when first asked, and on a thread of its own: connecting lists every voice it has,
// which takes a noticeable moment that the game must not wait for.
class QtSpraak final : public Spraak {
public:
    QtSpraak();
    ~QtSpraak() override;
    QtSpraak(const QtSpraak&) = delete;
    QtSpraak& operator=(const QtSpraak&) = delete;

    QString waaromNiet() override;
    void bereidVoor(std::function<void()> klaar) override;
    void zeg(const QString& tekst) override;
    void zwijg() override;

private:
    enum class Staat { Nieuw, Bezig, Klaar };
    void begin();
    void bereikt(std::unique_ptr<QTextToSpeech> spreker, const QString& waarom);

    Staat staat_ = Staat::Nieuw;
    std::unique_ptr<QTextToSpeech> spreker_;
    QString waaromNiet_;
    QString wachtend_; // said once the service is reached
    std::vector<std::function<void()>> klaar_;
    std::shared_ptr<bool> leeft_;
    std::thread draad_;
};
