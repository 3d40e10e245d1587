#pragma once

// A timer whose ticks come from the event loop, or from a tick source that a test drives,
// so that no test depends on the wall clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace vimo::widgets {

class TTickTimer;

// Replaces the event loop's clock for every timer made while it is installed.
class TTickSource {
public:
    TTickSource();
    ~TTickSource();
    TTickSource(const TTickSource&) = delete;
    TTickSource& operator=(const TTickSource&) = delete;

    // Lets the given milliseconds pass: every running timer fires each time its interval is
    // reached.
    void Advance(uint32_t ms);

private:
    friend class TTickTimer;
    void attach(TTickTimer* t) { FTimers.push_back(t); }
    void detach(TTickTimer* t);
    std::vector<TTickTimer*> FTimers;
    TTickSource* FPrevious = nullptr;
};

class TTickTimer {
public:
    explicit TTickTimer(uint32_t interval = 1000);
    ~TTickTimer();
    TTickTimer(const TTickTimer&) = delete;
    TTickTimer& operator=(const TTickTimer&) = delete;

    uint32_t Interval() const noexcept { return FInterval; }
    void SetInterval(uint32_t ms);
    bool Enabled() const noexcept { return FEnabled; }
    // Enabling (also again) starts the interval anew.
    void SetEnabled(bool v);
    void Start() { SetEnabled(true); }
    void Stop() { SetEnabled(false); }

    std::function<void()> OnTimer;

private:
    friend class TTickSource;
    void fire();
    uint32_t FInterval;
    bool FEnabled = false;
    uint32_t FElapsed = 0;
    TTickSource* FSource;
    std::unique_ptr<QTimer> FTimer;
};

} // namespace vimo::widgets
