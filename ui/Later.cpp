#include "Later.h"

#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

struct LaterStep {
    QPointer<QObject> context;
    QTimer *timer = nullptr;
    std::function<void()> step;
};

std::vector<std::shared_ptr<LaterStep>> &laterSteps()
{
    static std::vector<std::shared_ptr<LaterStep>> steps;
    return steps;
}

// Takes the step out of the waiting list and runs it if its context lives.
void laterFire(const std::shared_ptr<LaterStep> &p)
{
    auto &steps = laterSteps();
    if (std::erase(steps, p) == 0) return;   // already ran
    if (p->timer) {
        p->timer->stop();
        p->timer->deleteLater();
        p->timer = nullptr;
    }
    if (!p->context) return;
    const std::function<void()> step = std::move(p->step);
    step();
}

}

void Later::run(QObject *context, int ms, std::function<void()> step)
{
    auto p = std::make_shared<LaterStep>();
    p->context = context;
    p->step = std::move(step);
    p->timer = new QTimer;
    p->timer->setSingleShot(true);
    QObject::connect(p->timer, &QTimer::timeout, p->timer, [p] { laterFire(p); });
    laterSteps().push_back(p);
    p->timer->start(ms);
}

int Later::pending()
{
    int n = 0;
    for (const auto &p : laterSteps()) n += p->context ? 1 : 0;
    return n;
}

int Later::runPending()
{
    int ran = 0;
    // Steps may put off further steps; a step that keeps putting itself off stops the loop.
    for (int round = 0; round < 100 && !laterSteps().empty(); ++round) {
        const auto due = laterSteps();
        for (const auto &p : due) {
            const bool alive = p->context;
            laterFire(p);
            ran += alive ? 1 : 0;
        }
    }
    return ran;
}
