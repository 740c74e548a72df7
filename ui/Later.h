#pragma once
#include <QObject>
#include <functional>

// A pause before a step ("after 250 ms run A_SQL"): run once after ms
// milliseconds while context lives.
namespace Later {
void run(QObject *context, int ms, std::function<void()> step);

// For tests: the steps waiting for their time (whose context lives), and
// running them now instead of waiting, in the order they were put off, with
// any step they put off in turn. Returns how many ran.
int pending();
int runPending();
}
