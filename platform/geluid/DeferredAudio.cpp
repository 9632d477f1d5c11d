#include "DeferredAudio.h"

#include "Melding.h"

#include "AudioBackend.h"
#include "ModuleTrust.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <iostream>

#include <dlfcn.h>
#include <unistd.h>

#ifndef REKENUIL_GELUID_MODULE
#define REKENUIL_GELUID_MODULE "rekenuil-geluid.so"
#endif

const char* const DeferredAudio::moduleName = REKENUIL_GELUID_MODULE;
const char* const DeferredAudio::silentNote = "het geluid staat uit: ";

namespace {
// Players that keep what they are told and never sound: what the game gets without the module.
class SilentAudio final : public AudioBackend, SoundPlayer, MediaPlayer {
public:
    SoundPlayer& sound() override { return *this; }
    MediaPlayer& media() override { return *this; }

    void playSync(const QByteArray&) override {}
    void setFileName(const QString& path) override { fileName_ = path; }
    QString fileName() const override { return fileName_; }
    void setPlayCount(int count) override { playCount_ = count; }
    int playCount() const override { return playCount_; }
    int playState() const override { return Stopped; }
    void play() override {}
    void stop() override {}

private:
    QString fileName_;
    int playCount_ = 20;
};

struct Loaded {
    std::unique_ptr<AudioBackend> backend;
    QString failure; // why there is none, in Dutch
};

// What the loader says, without the path it begins with.
QString systemReason(const QString& path)
{
    QString reason = QString::fromLocal8Bit(::dlerror());
    if (reason.startsWith(path + QStringLiteral(": ")))
        reason.remove(0, path.size() + 2);
    reason.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return reason;
}

// The module from the first of `folders` that holds it. Only a regular file is opened (a FIFO in its
// place would hang the program), and only one that no other user can have laid there or changed:
// loading runs the module's code before anything can check it.
Loaded load(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(DeferredAudio::moduleName));
        const QFileInfo info(path);
        if (!info.exists())
            continue;
        if (!info.isFile())
            return {nullptr, path + QStringLiteral(" is geen bestand")};
        QString loadable;
        const QString refused = ModuleTrust::refusal(path, ::geteuid(), loadable);
        if (!refused.isEmpty())
            return {nullptr, path + QStringLiteral(" wordt niet geladen: ") + refused};
        void* module = ::dlopen(QFile::encodeName(loadable).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            return {nullptr, path + QStringLiteral(" laadt niet (") + systemReason(loadable) + QLatin1Char(')')};
        const auto factory = reinterpret_cast<AudioBackendFactory>(::dlsym(module, audioBackendFactoryName));
        AudioBackend* backend = factory ? factory() : nullptr;
        if (!backend) {
            ::dlclose(module);
            return {nullptr, path + QStringLiteral(" hoort bij een andere versie van het programma")};
        }
        // The module stays loaded: its threads and its objects' code live there until the end.
        return {std::unique_ptr<AudioBackend>(backend), {}};
    }
    return {nullptr, QString::fromUtf8(DeferredAudio::moduleName) + QStringLiteral(" is niet gevonden in ") +
                         folders.join(QStringLiteral(" of "))};
}
} // namespace

DeferredAudio::DeferredAudio() : DeferredAudio(ProgramFolder::moduleFolders(), std::cerr) {}

DeferredAudio::DeferredAudio(const QStringList& folders, std::ostream& err) : folders_(folders), err_(err) {}

DeferredAudio::~DeferredAudio() = default;

AudioBackend& DeferredAudio::backend() const
{
    if (!backend_) {
        Loaded loaded = load(folders_);
        if (loaded.backend) {
            backend_ = std::move(loaded.backend);
        } else {
            err_ << foutRegel(QLatin1String(silentNote) + loaded.failure).toLocal8Bit().constData() << std::endl;
            stil_ = true;
            backend_ = std::make_unique<SilentAudio>();
        }
    }
    return *backend_;
}

void DeferredAudio::warmUp()
{
    backend();
}
void DeferredAudio::playSync(const QByteArray& wav)
{
    backend().sound().playSync(wav);
}
void DeferredAudio::prepare()
{
    backend().sound().prepare();
}
void DeferredAudio::setFileName(const QString& path)
{
    backend().media().setFileName(path);
}
QString DeferredAudio::fileName() const
{
    return backend().media().fileName();
}
void DeferredAudio::setPlayCount(int count)
{
    backend().media().setPlayCount(count);
}
int DeferredAudio::playCount() const
{
    return backend().media().playCount();
}
int DeferredAudio::playState() const
{
    return backend().media().playState();
}
void DeferredAudio::play()
{
    backend().media().play();
}
void DeferredAudio::stop()
{
    backend().media().stop();
}
