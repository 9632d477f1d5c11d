#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

class Oefenmodel;

// What the model behind sums made to measure thinks of one child, in words a parent reads: per skill
// the chance of a right first answer and the answers behind it, and whether the mode is on. Only
// this computer's record keeps the answers the model learns from; a record without them shows none of this.
struct Schatting {
    // From this chance of a right first answer a skill goes nearly well: two columns in three right at
    // once. Below the view's own limit of "goed", above which the view calls nothing hard.
    static constexpr int bijnaVanaf = 65;

    struct Vaardigheid {
        QString naam;            // "met onthouden"
        double kans = 0;         // of a right first answer, 0 to 1
        int aantal = 0;          // first answers behind it
        QString woorden() const; // "gaat bijna goed"
        QString tekst() const;   // "met onthouden: gaat bijna goed (34 cijfers)"
    };

    bool bekend = false; // the record keeps the choice of the mode
    bool opMaat = false;
    QList<Vaardigheid> per; // empty when the model has learned nothing of the child yet

    // "Sommen op maat staat aan." and one line per pair of skills; empty when not `bekend`.
    QString tekst() const;
    static Schatting lees(QSqlDatabase db, const QString& speler);
    // The skills as `model` estimates them; empty when it has learned nothing yet.
    static QList<Vaardigheid> schat(const Oefenmodel& model);
};
