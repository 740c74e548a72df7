#include "Later.h"

#include <QTimer>

void Later::run(QObject *context, int ms, std::function<void()> step)
{
    QTimer::singleShot(ms, context, std::move(step));
}
