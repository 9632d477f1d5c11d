#pragma once

// The mascot's tick rule without widgets: which elements to hide and which to show next.
struct FrameStep {
    int hideFirst = 0; // hide the elements hideFirst..hideLast (an empty range when hideLast < hideFirst)
    int hideLast = -1;
    int show = 0;      // the element shown from now on; it becomes HuidigFrame
};

namespace FrameCycle {
// `current` is HuidigFrame, `last` is LaatsteFrame and `count` the number of elements of this
// screen's array. LaatsteFrame belongs to the screen that loaded a mascot last, so it is never
// trusted past this screen's own elements.
FrameStep next(int current, int last, int count);
} // namespace FrameCycle
