#pragma once

#include "Lezer.h"

#include <QWidget>

class QLineEdit;
class QTreeWidget;

// The teacher's table: every child against the kinds of column, each cell its share with the
// count behind it, coloured as the sentence judges it; the sums and the last day played. Sorted
// by a click on a head, where a share of too few answers always comes after the told ones, and
// narrowed by the search field above it.
class KlasTabel : public QWidget {
    Q_OBJECT
public:
    explicit KlasTabel(QWidget* parent = nullptr);
    void vul(const Lezer::Lijst& lijst);
    QString gekozen() const;
    // As wide as every shown column together.
    int nodigeBreedte() const;
    QTreeWidget* tabel() const { return tblKlas_; }
    // A name as typed, without regard to case and accents: "zoe" finds ZOË.
    static QString zoekVorm(const QString& naam);

Q_SIGNALS:
    void kies(const QString& speler);

private:
    void zoek(const QString& tekst);

    QLineEdit* txtZoek_;
    QTreeWidget* tblKlas_;
};
