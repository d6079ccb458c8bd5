#pragma once
// Runs the event loop until a piece of work is done, with a 1 ms timer ticking meanwhile, and
// measures how long the user interface went without a tick: the longest time the work kept the
// event loop from running.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <functional>

struct TickGaps {
    double seconds = 0;         // from the start to the end of the work
    double longest_gap_ms = 0;  // the longest time between two ticks
};

// Calls `start`, then runs the event loop until `running` turns false.
inline TickGaps RunWhileTicking(const std::function<void()>& start,
                                const std::function<bool()>& running) {
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last_tick = 0;
    qint64 longest_gap = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest_gap = std::max(longest_gap, now - last_tick);
        last_tick = now;
        if (!running()) loop.quit();
    });
    clock.start();
    ticks.start();
    start();
    loop.exec();
    ticks.stop();
    return {static_cast<double>(clock.nsecsElapsed()) / 1e9,
            static_cast<double>(longest_gap) / 1e6};
}
