#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// The tables of the learning record, how each older version is brought up to the current one, and
// whether a file's tables are ours at all.
namespace OpslagSchema {
// The schema this program writes. 1: answers and sums; 2: the first answer to each mark marked,
// sessions, and indexes by player and time; 3: the answers' index holds what the parents' view reads;
// 4: every row has a key (a UUID), the computer it came from, and whether the class database has it;
// 5: sums made to measure: the predicted chance of each answer, the sums dealt to measure, each
// child's choice, and the estimates of skills and difficulties; 6: those estimates are gone again,
// derived from each child's own answers when needed (kept once per computer, they mixed children and
// lost what a second copy of the game learned).
constexpr int versie = 7;

// Brings a record of version `oud` (0: a new, empty file) to `versie`, inside the caller's transaction.
bool werkBij(QSqlQuery& q, int oud, const QString& computer);
// Whether a record that says it is of version `versie` (0: none) holds our tables with our columns.
// A file with tables and no version, or with our version and without our columns, is another
// program's: it is never altered.
bool isOns(QSqlDatabase db, int versie);
// The tables that hold a child's rows by name, as far as they exist in this record.
QStringList tabellenMetSpeler(QSqlDatabase db);
} // namespace OpslagSchema
