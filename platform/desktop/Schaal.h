#pragma once

#include <QSize>

#include <optional>

// How much larger than its own layout the whole program is drawn. Every screen is laid out in
// twips; on a screen much larger than that layout the toolkit draws everything (text, pictures,
// dialogs, the native windows the cursor cage holds on to) larger by one uniform factor.
namespace Schaal {
// The game screen at its own size, and room for the window manager's title bar and frame.
inline constexpr QSize spelscherm{800, 600};
inline constexpr int titelbalk = 40;
inline constexpr double stap = 0.25;

// The largest step of a quarter, at least 1, at which the game screen and its title bar fit `ruimte`
// (device-independent pixels).
double kies(QSize ruimte);

// Chooses the factor for `ruimte` and hands it to the toolkit through QT_SCALE_FACTOR, which must
// happen before the application object exists. A factor the user set there is kept as it is.
// Returns the factor chosen, or nothing when none was (the user's own, or no room known).
std::optional<double> pasToe(std::optional<QSize> ruimte);

// Once the application object exists: programs started from here (the mail program, the browser)
// must not inherit the factor chosen for this one.
void naStart();
} // namespace Schaal
