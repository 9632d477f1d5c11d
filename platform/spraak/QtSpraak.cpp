/*
 * Speaks Dutch text through Qt's speech-dispatcher engine, connecting on a worker thread so that
 * the caller does not wait for the service. The result comes back as a queued call on the
 * application's thread, where bereikt stores it, speaks the waiting text and runs the callbacks.
 * staat_ goes from Nieuw to Bezig to Klaar and not back, so a failed connection is not tried
 * again. The members have no lock, so the methods belong on the application's thread.
 */
#include "QtSpraak.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextToSpeech>

#include <algorithm>
#include <utility>

namespace {
// On the worker thread: the service with a Dutch voice, or why not.
std::unique_ptr<QTextToSpeech> verbind(QString& waarom)
{
    if (!QTextToSpeech::availableEngines().contains(QLatin1String("speechd"))) {
        waarom = QStringLiteral("Voorlezen kan niet: de spraakdienst (speech-dispatcher) ontbreekt.");
        return nullptr;
    }
    auto spreker = std::make_unique<QTextToSpeech>(QStringLiteral("speechd"));
    if (spreker->state() == QTextToSpeech::Error) {
        waarom = QStringLiteral("Voorlezen kan niet: de spraakdienst (speech-dispatcher) start niet.");
        return nullptr;
    }
    const QList<QLocale> talen = spreker->availableLocales();
    if (std::none_of(talen.begin(), talen.end(), [](const QLocale& l) { return l.language() == QLocale::Dutch; })) {
        waarom = QStringLiteral("Voorlezen kan niet: er is geen Nederlandse stem (bijvoorbeeld espeak-ng).");
        return nullptr;
    }
    spreker->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    // Young listeners: a little slower than the service's own pace.
    spreker->setRate(-0.15);
    return spreker;
}
} // namespace

QtSpraak::QtSpraak() : leeft_(std::make_shared<bool>(true)) {}

// With the flag cleared, a result still queued frees its speaker instead of calling into the
// destroyed object. The join can wait for a connection under way.
QtSpraak::~QtSpraak()
{
    *leeft_ = false;
    if (draad_.joinable())
        draad_.join();
    if (spreker_)
        spreker_->stop(QTextToSpeech::BoundaryHint::Immediate);
}

void QtSpraak::begin()
{
    if (staat_ != Staat::Nieuw)
        return;
    staat_ = Staat::Bezig;
    QObject* app = QCoreApplication::instance();
    draad_ = std::thread([this, app, leeft = leeft_] {
        QString waarom;
        std::unique_ptr<QTextToSpeech> spreker = verbind(waarom);
        // Made here, used on the user-interface thread from now on.
        if (spreker)
            spreker->moveToThread(app->thread());
        // The raw pointer carries ownership into the queued call, whose unique_ptr takes it back
        // and frees the speaker when leeft is false.
        QTextToSpeech* los = spreker.release();
        QMetaObject::invokeMethod(
            app,
            [this, leeft, los, waarom] {
                std::unique_ptr<QTextToSpeech> s(los);
                if (*leeft)
                    bereikt(std::move(s), waarom);
            },
            Qt::QueuedConnection);
    });
}

void QtSpraak::bereikt(std::unique_ptr<QTextToSpeech> spreker, const QString& waarom)
{
    draad_.join();
    staat_ = Staat::Klaar;
    spreker_ = std::move(spreker);
    waaromNiet_ = waarom;
    if (spreker_ && !wachtend_.isEmpty())
        spreker_->say(wachtend_);
    wachtend_.clear();
    // The list is emptied before the callbacks run and staat_ is already Klaar, so a callback may
    // itself call bereidVoor, zeg or waaromNiet.
    for (const auto& klaar : std::exchange(klaar_, {}))
        klaar();
}

QString QtSpraak::waaromNiet()
{
    if (staat_ != Staat::Klaar)
        return QStringLiteral("Voorlezen wordt klaargezet: even geduld.");
    return waaromNiet_;
}

void QtSpraak::bereidVoor(std::function<void()> klaar)
{
    if (staat_ == Staat::Klaar) {
        klaar();
        return;
    }
    klaar_.push_back(std::move(klaar));
    begin();
}

void QtSpraak::zeg(const QString& tekst)
{
    if (staat_ != Staat::Klaar) {
        // Only the latest text waits: zeg with one text and then another before Klaar speaks just
        // the second.
        wachtend_ = tekst;
        begin();
        return;
    }
    if (!spreker_)
        return;
    spreker_->stop(QTextToSpeech::BoundaryHint::Immediate);
    spreker_->say(tekst);
}

void QtSpraak::zwijg()
{
    // Text still waiting is dropped too, or it would sound once the connection is made.
    wachtend_.clear();
    if (spreker_)
        spreker_->stop(QTextToSpeech::BoundaryHint::Immediate);
}
