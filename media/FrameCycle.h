#pragma once

// The mascot's tick rule without widgets.
namespace FrameCycle {
// The frame to show after `current` (HuidigFrame): the next one, or the first again once the last
// has had its time. `last` is LaatsteFrame and `count` the number of this screen's own frames.
// LaatsteFrame belongs to the screen that loaded a mascot last, so it is never trusted past this
// screen's own frames.
int next(int current, int last, int count);
} // namespace FrameCycle
