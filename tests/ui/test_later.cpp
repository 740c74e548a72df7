// The pause helper's test seam: what is waiting, and running it now.
#include "ui/Later.h"

#include <QObject>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

// Steps run in the order they were put off, not by their delays: a waits 250 ms and b 10, yet a
// runs first. The step that a adds while running joins the end of the same pass, so runPending
// returns 3 for a, b and a2.
TEST(Later, RunPendingRunsWhatWaitsOnceInOrderWithWhatItPutsOff)
{
    QObject a, b;
    auto gone = std::make_unique<QObject>();
    QStringList ran;
    Later::run(&a, 250, [&] {
        ran << u"a"_s;
        Later::run(&a, 100, [&] { ran << u"a2"_s; });
    });
    Later::run(&b, 10, [&] { ran << u"b"_s; });
    Later::run(gone.get(), 10, [&] { ran << u"gone"_s; });
    EXPECT_EQ(Later::pending(), 3);
    gone.reset();
    EXPECT_EQ(Later::pending(), 2);   // a step dies with its context
    EXPECT_TRUE(ran.isEmpty());

    EXPECT_EQ(Later::runPending(), 3);
    EXPECT_EQ(ran, (QStringList{u"a"_s, u"b"_s, u"a2"_s}));
    EXPECT_EQ(Later::pending(), 0);
    EXPECT_EQ(Later::runPending(), 0);
}

TEST(Later, WithoutTheSeamTheTimeRunsTheStep)
{
    QObject o;
    int runs = 0;
    Later::run(&o, 20, [&] { ++runs; });
    // The step needs the event loop, which first turns in qWaitFor below.
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Later::pending(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 1; }, 2000));
    EXPECT_EQ(Later::pending(), 0);
}
