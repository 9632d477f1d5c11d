/*
 * Presents the labels of the score board to assistive technology as the cells of one table.
 * ScoreBordToegang::zet hands over a function per widget that makes its interface: a Tabel for the
 * layer, a Cel for each label. The two find each other through QAccessible's lookup by widget, at
 * the moment they are asked, so neither keeps a pointer to the other's interface. Selection is not
 * offered, so those members answer empty or false.
 */
#include "ScoreBordToegang.h"

#include "Toegankelijk.h"

#include <QLabel>

namespace {
class Tabel : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    // The rows hold plain pointers to labels owned elsewhere, so the labels must outlive any
    // question put to this table.
    Tabel(QWidget* w, QList<ScoreBordToegang::Rij> rijen, QStringList koppen)
        : QAccessibleWidget(w, QAccessible::Table), rijen_(std::move(rijen)), koppen_(std::move(koppen))
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QStringLiteral("De beste resultaten") : QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast matters: the result travels as void*, and the table base lies at another
        // address within the object than the first base. Returning plain `this` would make the
        // caller use the wrong virtual functions.
        return t == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                : QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int rij, int kolom) const override
    {
        // Guards the checked access below: with five rows and four columns, row 5 or column 4
        // gives null.
        if (rij < 0 || rij >= rowCount() || kolom < 0 || kolom >= columnCount())
            return nullptr;
        return QAccessible::queryAccessibleInterface(rijen_.at(rij).at(kolom));
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    // An index without a heading gives an empty string, since value() does its own range check.
    QString columnDescription(int kolom) const override { return koppen_.value(kolom); }
    // Rows count from 0 here but from 1 on the board, so row 0 is announced as "1".
    QString rowDescription(int rij) const override { return QString::number(rij + 1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return ScoreBordToegang::Kolommen; }
    int rowCount() const override { return static_cast<int>(rijen_.size()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Rows and headings are fixed at construction, so there is nothing to update.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QList<ScoreBordToegang::Rij> rijen_;
    QStringList koppen_;
};

// One value of the board: a label that knows its row and column.
class Cel : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    Cel(QWidget* w, QWidget* tabel, int rij, int kolom)
        : QAccessibleWidget(w, QAccessible::Cell), tabel_(tabel), rij_(rij), kolom_(kolom)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The cast holds because zet makes a Cel only for the QLabel pointers in a Rij. The text
        // is fetched at each request, so what the board fills in after zet is read too.
        return t == QAccessible::Name ? static_cast<QLabel*>(widget())->text() : QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                    : QAccessibleWidget::interface_cast(t);
    }

    bool isSelected() const override { return false; }
    // No header cells exist as interfaces; the headings are given as text by the table's
    // columnDescription.
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return kolom_; }
    int rowIndex() const override { return rij_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return QAccessible::queryAccessibleInterface(tabel_); }

private:
    QWidget* tabel_;
    int rij_, kolom_;
};
} // namespace

void ScoreBordToegang::zet(QWidget* tabel, const QList<Rij>& rijen, const QStringList& koppen)
{
    // Captured by value, because the caller's lists may be temporaries that are gone when the
    // function runs.
    Toegankelijk::zetEigen(tabel, [rijen, koppen](QWidget* w) { return new Tabel(w, rijen, koppen); });
    // The indices given here must match those of cellAt: the label at rijen[2][3] reports row 2,
    // column 3.
    for (int r = 0; r < rijen.size(); ++r)
        for (int k = 0; k < Kolommen; ++k)
            Toegankelijk::zetEigen(rijen.at(r).at(k), [tabel, r, k](QWidget* w) { return new Cel(w, tabel, r, k); });
}
