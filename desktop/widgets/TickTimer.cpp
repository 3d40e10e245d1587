/*
 * Runs each timer either on a QTimer or on the tick source installed when the timer is
 * constructed; that choice is not revisited. Sources form a stack through FPrevious, so they must
 * be destroyed in reverse order of creation.
 */
#include "desktop/widgets/TickTimer.h"

#include <QTimer>

#include <algorithm>

namespace vimo::widgets {

namespace {
TTickSource* gSource = nullptr;
} // namespace

TTickSource::TTickSource() : FPrevious(gSource) {
    gSource = this;
}

TTickSource::~TTickSource() {
    // Timers that outlive their source have no QTimer to fall back on: they stop ticking and skip
    // detaching.
    for (TTickTimer* t : FTimers)
        t->FSource = nullptr;
    gSource = FPrevious;
}

void TTickSource::detach(TTickTimer* t) {
    FTimers.erase(std::remove(FTimers.begin(), FTimers.end(), t), FTimers.end());
}

void TTickSource::Advance(uint32_t ms) {
    // Going one millisecond at a time interleaves timers by due time; Advance(500) fires a 100 ms
    // timer five times.
    for (uint32_t step = 0; step < ms; ++step) {
        // A handler may create or free timers: walk a copy and check each is still attached.
        const std::vector<TTickTimer*> timers = FTimers;
        for (TTickTimer* t : timers) {
            if (std::find(FTimers.begin(), FTimers.end(), t) == FTimers.end() || !t->FEnabled)
                continue;
            if (++t->FElapsed >= std::max<uint32_t>(t->FInterval, 1)) {
                // Reset before firing, because the handler may destroy t.
                t->FElapsed = 0;
                t->fire();
            }
        }
    }
}

TTickTimer::TTickTimer(uint32_t interval) : FInterval(interval), FSource(gSource) {
    if (FSource) {
        FSource->attach(this);
    } else {
        FTimer = std::make_unique<QTimer>();
        FTimer->setInterval(static_cast<int>(interval));
        QObject::connect(FTimer.get(), &QTimer::timeout, [this] { fire(); });
    }
}

TTickTimer::~TTickTimer() {
    if (FSource)
        FSource->detach(this);
}

void TTickTimer::SetInterval(uint32_t ms) {
    FInterval = ms;
    if (FTimer)
        FTimer->setInterval(static_cast<int>(ms));
}

void TTickTimer::SetEnabled(bool v) {
    FEnabled = v;
    FElapsed = 0;
    if (FTimer) {
        if (v)
            FTimer->start();
        else
            FTimer->stop();
    }
}

void TTickTimer::fire() {
    if (FEnabled && OnTimer)
        OnTimer();
}

} // namespace vimo::widgets
