#pragma once

#include <QString>

class BeeldRij;
class Dialogs;

// Index of the last frame element after the last successful LaadAnimGif, shared by the frame
// timers of all game screens. A load that fails leaves it as it was.
extern int LaatsteFrame;

// Splits the animated GIF at `path` into the image array: element 0 takes the first frame,
// elements 1 and up are loaded (hidden) for the others, each with its display time in its Tag
// and its place shifted by the frame's offset. Returns false after telling the user, in a stop
// message box, why the file could not be used. Writes no file.
bool LaadAnimGif(const QString& path, BeeldRij& images, Dialogs& dialogs);
