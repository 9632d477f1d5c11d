#include "NamenAanvuller.h"

#include <QStandardItemModel>

namespace {
// What a name is matched by: its key, beside the spelling that is shown.
constexpr int sleutelRol = Qt::UserRole + 1;
} // namespace

NamenAanvuller::NamenAanvuller(const KlasLijst& lijst, QObject* parent) : QCompleter(parent)
{
    auto* model = new QStandardItemModel(this);
    for (const QString& naam : lijst.namen()) {
        auto* item = new QStandardItem(naam);
        item->setData(KlasLijst::sleutel(naam), sleutelRol);
        item->setEditable(false);
        model->appendRow(item);
    }
    setModel(model);
    setCompletionRole(sleutelRol);
    setCaseSensitivity(Qt::CaseSensitive); // both sides are keys already
    setFilterMode(Qt::MatchStartsWith);
    setCompletionMode(QCompleter::PopupCompletion);
    setMaxVisibleItems(8);
}

QStringList NamenAanvuller::splitPath(const QString& path) const
{
    // A key drops blanks at its ends, but "ANNA " typed so far must not still offer "ANNABEL".
    QString sleutel = KlasLijst::sleutel(path);
    if (!sleutel.isEmpty() && path.back().isSpace())
        sleutel += QLatin1Char(' ');
    return {sleutel};
}

QString NamenAanvuller::pathFromIndex(const QModelIndex& index) const
{
    return index.data(Qt::DisplayRole).toString();
}
