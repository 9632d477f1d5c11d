#pragma once

#include "BeeldRij.h"

#include <QString>

#include <memory>

class Dialogs;
class LaterBeelden;
class QWidget;

// Index of the last frame after the last successful LaadAnimGif, shared by the frame timers of all
// game screens. A load that fails leaves it as it was.
extern int LaatsteFrame;

// Reads the animated GIF at `path` into `beelden`, one whole picture per frame with its display
// time; what was there before goes first. Returns false after telling the user, in a stop message
// box over `scherm`, why the file could not be used; the frames read before a failure stay. When
// `scherm` closes while the file loads, returns false and tells nobody. Writes no file.
// Drawn at a device pixel ratio above 1 (`ratio`, or else that of `scherm`), the frames come from the
// larger rendering beside the file ("knul@2x.gif" beside "knul.gif") when it shows the same animation,
// as many frames and each as long; otherwise, and when it cannot be read, from the file itself.
// Given `later`, only the first frame of the larger rendering is decoded now: the others get their
// place and display time in `beelden`, and their pictures from `later` when they are first shown.
bool LaadAnimGif(const QString& path, BeeldRij& beelden, Dialogs& dialogs, QWidget* scherm, qreal ratio = 0,
                 std::unique_ptr<LaterBeelden>* later = nullptr);
