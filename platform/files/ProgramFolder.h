#pragma once

#include <QString>
#include <QStringList>

// Where the delivered files lie (pictures, sound effects, tunes, data) and where the score table is
// kept. Run from its build folder, or from any copy of that folder, the program finds its files
// beside the program file and keeps the score table there. Installed, it finds them in the install's
// data folder, which it never writes: each user gets a score table of their own.
namespace ProgramFolder {
// The folder that holds Beeld, Geluid and Data.
QString path();
// Tests point the program at a fixture folder, which then counts as lying beside the program.
void setOverride(const QString& folder);
// path() + "/" + relative, with exactly one separator between them.
QString file(const QString& relative);
// A file in one of the three delivered folders: Beeld (pictures), Geluid (sounds), Data (texts, table).
QString beeld(const QString& name);
QString geluid(const QString& name);
QString data(const QString& name);
// A tune: Geluid/<name> under the current directory when it is there, else in path().
QString tuneFile(const QString& name);
// The score table the game records into; when installed, the per-user copy is made from the
// delivered table on first use. Empty when installed and there is no home folder: then no per-user
// table is kept, and the save says so.
QString scoreFile();
// The children's learning record, beside the score table: Data/voortgang.sqlite beside the program,
// else $XDG_DATA_HOME/rekenuil/voortgang.sqlite. Empty when installed and there is no home folder.
QString voortgangFile();
// The table the score board shows: the score table when a file lies there; else (not made yet, no
// home folder, XDG_DATA_HOME naming a file) the delivered table, never an empty board. Makes nothing.
QString boardFile();

// The settings files, most important first: the user's own, $XDG_CONFIG_HOME/rekenuil/rekenuil.conf
// (else <home>/.config/...; none without either), and the system-wide ones of a room's computers,
// <folder>/rekenuil/rekenuil.conf for each absolute folder in $XDG_CONFIG_DIRS (/etc/xdg when unset).
QString userSettingsFile();
QStringList systemSettingsFiles();

// The folders the sound module is looked for in, best first: beside the program file (a build
// folder, or a copy of it), then the absolute folder the install puts it in. No folder is found
// relative to the program file: a copy unpacked in a shared folder must not load what another
// user laid beside it.
QStringList moduleFolders();

// The pieces, for tests.
// moduleFolders() for a program file in programDir.
QStringList moduleFolders(const QString& programDir);
// programDir when it holds Beeld, Geluid and Data, else the install's data folder found from it.
QString deliveredFolder(const QString& programDir);
// $HOME, or without it the home folder in the user database; empty when that names no existing
// folder. The root folder is nobody's home: a table there would be everybody's.
QString homeFolder();
// $XDG_DATA_HOME/rekenuil/Rekenuil.sco (only an absolute XDG_DATA_HOME counts), else
// <home>/.local/share/rekenuil/Rekenuil.sco; empty without either.
QString userScoreFile();
enum class Copy { Made, AlreadyThere, NoSource, Failed };
// Copies the delivered table to `target` unless anything (a file, a link, a FIFO) already lies there.
Copy makeUserCopy(const QString& delivered, const QString& target);
} // namespace ProgramFolder
