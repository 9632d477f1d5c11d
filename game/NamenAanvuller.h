#pragma once

#include "KlasLijst.h"

#include <QCompleter>

// Offers the names of the class list below the name field as the child types: the names that begin
// with what was typed, whatever its case or accents, so that "zoe" offers "Zoë". A name picked goes
// into the field as the list spells it.
class NamenAanvuller final : public QCompleter {
    Q_OBJECT
public:
    explicit NamenAanvuller(const KlasLijst& lijst, QObject* parent = nullptr);

    QStringList splitPath(const QString& path) const override;
    QString pathFromIndex(const QModelIndex& index) const override;
};
