#pragma once

#include <QObject>
#include <QTimer>

#include <memory>

// The sound device of the whole run. An open device wakes the processor for every buffer even
// when it only plays silence, so it is open only while something sounds and for a short while
// after: then it closes, and the next sound opens it again. The players hold it while they need
// it. When no device opens at the start, the engine stays unavailable and the players make no
// sound, without a word: the game never waits on audio that cannot play.
class AudioEngine : public QObject {
    Q_OBJECT
public:
    // Frames per device buffer: small, so a sound starts right after the click.
    static constexpr int bufferFrames = 512;
    // How long the device stays open after the last sound: a second wrong digit soon after the
    // first, or a digit soon after its mark was chosen, finds it ready.
    static constexpr int silenceMs = 3000;

    AudioEngine();
    ~AudioEngine() override;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Whether a device could be opened at the start; without one, nothing ever sounds.
    bool available() const { return available_; }
    bool isOpen() const { return device_ != nullptr; }
    // Opens the device unless it is open, and starts tmrStilte over; false when it cannot be
    // had. Every use of the mixer comes after this.
    bool open();
    // Bytes of mixed sound per second of playing time, as the device was opened; 0 without device.
    int bytesPerSecond() const { return bytesPerSecond_; }
    // Frames per second of the device, as it was opened; 0 without device.
    int frequency() const { return frequency_; }

    // A sound plays or a tune is being opened: the device stays open until as many releases.
    void hold();
    void release();
    int holders() const { return holders_; }

    QTimer* tmrStilte() const { return tmrStilte_; }

public Q_SLOTS:
    // tmrStilte's handler: closes the device when nobody holds it.
    void tmrStilte_Timer();

Q_SIGNALS:
    // The device is about to close: whatever was loaded for it must go now.
    void closing();

private:
    struct Subsystem;
    struct Device;
    bool openDevice();

    std::unique_ptr<Subsystem> subsystem_;
    std::unique_ptr<Device> device_;
    QTimer* tmrStilte_;
    bool available_ = false;
    int holders_ = 0;
    int bytesPerSecond_ = 0;
    int frequency_ = 0;
};
