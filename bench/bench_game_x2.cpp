// The game screen's load where the program is drawn twice as large: the background and the mascot
// come from their renderings at twice the size.
#include "SpelOmgeving.h"

#include <QGuiApplication>

namespace {
// Before the application object exists, as the program itself chooses its scale.
const bool tweeKeerZoGroot = [] {
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    return true;
}();

void BM_LaadStappenSchaal2(benchmark::State& state)
{
    if (qGuiApp->devicePixelRatio() != 2.0) {
        state.SkipWithError("the program is not drawn twice as large");
        return;
    }
    meetLaadStappen(state);
}
BENCHMARK(BM_LaadStappenSchaal2)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
} // namespace
