#pragma once
// The send window's pauses between writes. They run on timers, so the window
// keeps painting while a send waits; tests install a pacer that only records.

#include <QObject>
#include <functional>

namespace comm {

class Pacer {
public:
    virtual ~Pacer() = default;
    // Runs `then` (in the context of `ctx`) once ms milliseconds have passed.
    virtual void after(int ms, QObject *ctx, std::function<void()> then) = 0;
};

// Precise single-shot timers.
class TimerPacer : public Pacer {
public:
    void after(int ms, QObject *ctx, std::function<void()> then) override;
};

// The pacer in use (the timer one unless another was installed).
Pacer &pacer();
// Installs a pacer (nullptr: back to the timer one); the caller keeps it.
void setPacer(Pacer *p);

} // namespace comm
