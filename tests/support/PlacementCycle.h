#pragma once
// Windows that keep their place in the settings (Top and Left of the frame,
// and Width and Height where they keep their size): opened and closed again
// and again, the stored values stay as they were; a place stored off the
// screen comes back onto it.
#include "platform/Registry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <gtest/gtest.h>

namespace PlacementCycle {

struct Window {
    const char *name;
    QString key;                                    // the window's settings key
    std::function<std::unique_ptr<QWidget>()> open; // makes the window
};

inline QList<std::optional<int>> stored(const QString &key)
{
    const Registry reg(key);
    QList<std::optional<int>> values;
    for (const char *v : {"Top", "Left", "Width", "Height"}) values << reg.TryReadInteger(QString::fromLatin1(v));
    return values;
}

inline void check(const Window &w)
{
    SCOPED_TRACE(w.name);
    {
        auto first = w.open();
        first->show();
        first->move(130, 140);
        first->hide();
    }
    const auto kept = stored(w.key);
    ASSERT_EQ(kept.at(0), 140);
    ASSERT_EQ(kept.at(1), 130);
    for (int i = 0; i < 10; ++i) {
        auto again = w.open();
        again->show();
        EXPECT_EQ(again->frameGeometry().topLeft(), QPoint(130, 140)) << "showing " << i + 1;
        again->hide();
        again.reset();
        EXPECT_EQ(stored(w.key), kept) << "showing " << i + 1;
    }

    Registry(w.key).WriteInteger(QStringLiteral("Top"), -5000);
    Registry(w.key).WriteInteger(QStringLiteral("Left"), 9000);
    auto lost = w.open();
    lost->show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint corner = lost->frameGeometry().topLeft();
    EXPECT_TRUE(screen.contains(corner)) << corner.x() << "," << corner.y();
    lost->hide();
    lost.reset();
    const auto back = stored(w.key);
    EXPECT_TRUE(screen.contains(QPoint(back.at(1).value_or(-1), back.at(0).value_or(-1))));
}

}
