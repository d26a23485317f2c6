/*
 * Returns the installed pacer or, when none is set, a file-scope timer pacer whose waits are Qt
 * precise single-shot timers.
 */
#include "comm/Pacer.h"

#include <QTimer>

namespace comm {

namespace {
TimerPacer g_timerPacer;
Pacer *g_pacer = nullptr;
} // namespace

void TimerPacer::after(int ms, QObject *ctx, std::function<void()> then)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, ctx, std::move(then));
}

Pacer &pacer() { return g_pacer ? *g_pacer : g_timerPacer; }
void setPacer(Pacer *p) { g_pacer = p; }

} // namespace comm
