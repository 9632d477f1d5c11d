#include "Voorlezer.h"

#include <QRegularExpression>

Voorlezer::Voorlezer(Spraak* spraak, bool aan) : spraak_(spraak), aan_(aan) {}

Voorlezer::~Voorlezer()
{
    *leeft_ = false;
}

Spraak& Voorlezer::spraak() const
{
    return spraak_ ? *spraak_ : static_cast<Spraak&>(geen_);
}

QString Voorlezer::waaromNiet() const
{
    return spraak().waaromNiet();
}

void Voorlezer::meldMogelijk(const std::function<void(const QString&)>& toon)
{
    toon(waaromNiet());
    // The speech service outlives the screen: what it answers later finds the screen gone.
    spraak().bereidVoor([this, toon, leeft = leeft_] {
        if (*leeft)
            toon(waaromNiet());
    });
}

void Voorlezer::zetAan(bool aan)
{
    aan_ = aan;
    if (!aan_)
        zwijg();
}

void Voorlezer::lees(const QString& tekst)
{
    if (!aan_ || tekst.trimmed().isEmpty())
        return;
    // A line of its own ends a sentence; blank lines add nothing.
    static const QRegularExpression regels(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    spraak().zeg(tekst.trimmed().replace(regels, QStringLiteral(" ")));
}

void Voorlezer::zwijg()
{
    spraak().zwijg();
}
