#pragma once
#include <QObject>
#include <functional>

// A pause before a step ("after 250 ms run A_SQL"): run once after ms
// milliseconds while context lives.
namespace Later {
void run(QObject *context, int ms, std::function<void()> step);
}
