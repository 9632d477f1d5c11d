#pragma once

#include <QString>

// The folder that holds the program file; pictures, sound effects and data lie beside it.
namespace ProgramFolder {
QString path();
// Tests point the program at a fixture folder.
void setOverride(const QString& folder);
// path() + "/" + relative, with exactly one separator between them.
QString file(const QString& relative);
// The score table the game records into and the score board reads.
QString scoreFile();
} // namespace ProgramFolder
