/*
 * Checks the platform layer: typed settings under key paths, font names, the single running copy
 * and the test for a file in use. Settings go to a file in a temporary directory, written through
 * one object and read back through another. Where a lock must belong to another process,
 * forkHolding starts a child that takes it and reports ready, and killChild ends that child
 * without any cleanup. The tests on the single copy notify from a second thread while the main
 * thread runs the event loop.
 */
#include "platform/FontMap.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // The store path is shared by all Registry objects, so it is set before a test creates one.
    // The directory and its file vanish with the fixture.
    void SetUp() override { Registry::setStorePath(dir.filePath(QStringLiteral("r.ini"))); }
    QTemporaryDir dir;
};

// Runs fn in a child process that reports readiness and then waits to be killed.
pid_t forkHolding(const std::function<void()> &fn)
{
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The ready byte is written only after fn has returned, so the parent goes on with the
        // lock already held.
        fn();
        const char c = '1';
        (void)::write(fds[1], &c, 1);
        // The child must never return, or it would carry on with the tests as a second copy of the
        // program.
        for (;;) ::pause();
    }
    ::close(fds[1]);
    // The parent has closed its own write end, so if the child exits early the read ends at once
    // instead of blocking.
    char c;
    (void)::read(fds[0], &c, 1);
    ::close(fds[0]);
    return pid;
}

// SIGKILL cannot be caught, so no destructor in the child runs. Waiting for its end ensures that
// its locks are gone when this returns.
void killChild(pid_t pid)
{
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

}

TEST_F(RegistryTest, ValuesKeepTheirTypeAndKeyPath)
{
    Registry k(Registry::Root + QStringLiteral("\\Kankyo"));
    k.WriteString(QStringLiteral("AutoRefresh"), QStringLiteral("False"));
    k.WriteInteger(QStringLiteral("EnterColor"), 0x88FCFF);
    k.WriteInteger(QStringLiteral("Negative"), -5);
    k.WriteString(QStringLiteral("Tricky"), QStringLiteral("dword:00000001"));

    Registry again(Registry::Root + QStringLiteral("\\Kankyo"));
    EXPECT_EQ(again.ReadString(QStringLiteral("AutoRefresh")), QStringLiteral("False"));
    EXPECT_EQ(again.ReadInteger(QStringLiteral("EnterColor"), 0), 0x88FCFF);
    EXPECT_EQ(again.ReadInteger(QStringLiteral("Negative"), 0), -5);
    // A text that looks like an integer stays a text.
    EXPECT_EQ(again.ReadString(QStringLiteral("Tricky")), QStringLiteral("dword:00000001"));
    EXPECT_FALSE(again.TryReadInteger(QStringLiteral("Tricky")));
    // The wrong type reads like a missing value.
    EXPECT_FALSE(again.TryReadString(QStringLiteral("EnterColor")));
    // The value exists but is a text, so the default 7 comes back, just as for a missing name.
    EXPECT_EQ(again.ReadInteger(QStringLiteral("AutoRefresh"), 7), 7);
    EXPECT_EQ(again.ReadInteger(QStringLiteral("Missing"), 9), 9);
    EXPECT_EQ(again.ReadString(QStringLiteral("Missing")), QString());
    EXPECT_TRUE(Registry(Registry::Root + QStringLiteral("\\Other")).ValueNames().isEmpty());
    EXPECT_EQ(Registry::allValueNames().first(),
              QStringLiteral("\\Software\\TORVELANE\\Ravomenda5\\Kankyo\\AutoRefresh"));
}

// Full-width and plain spellings are both known, and a name without a mapping such as Arial comes
// back unchanged.
TEST(FontMapTest, WindowsNamesMapToIpaFonts)
{
    const std::pair<const char *, const char *> cases[] = {
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"}, {"MS PGothic", "IPAPGothic"}, {"OCRB", "OCR B"}, {"Arial", "Arial"}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(FontMap::family(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(SingleInstanceTest, SecondStartAsksTheFirstToRestore)
{
    const QString name = QStringLiteral("RavomendaTest%1").arg(::getpid());
    SingleInstance first(name);
    ASSERT_TRUE(first.acquire());
    int requests = 0;
    QObject::connect(&first, &SingleInstance::restoreRequested, [&] { ++requests; });

    // -1 means not finished yet. notified is set last, so once it changes secondAcquired is set
    // too.
    std::atomic<int> secondAcquired{-1}, notified{-1};
    std::thread second([&] {
        SingleInstance s(name);
        secondAcquired = s.acquire() ? 1 : 0;
        notified = s.notifyRunning() ? 1 : 0;
    });
    const bool answered = QTest::qWaitFor([&] { return notified != -1; }, 5000);
    // Joined before the assertion, because leaving the test with a running thread object would end
    // the whole program.
    second.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(secondAcquired, 0);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(requests, 1);
}

TEST(SingleInstanceTest, AKilledCopyDoesNotBlockTheNextStart)
{
    const QString name = QStringLiteral("RavomendaKill%1").arg(::getpid());
    const pid_t pid = forkHolding([&] {
        // Never deleted, so the lock is not given back in an orderly way. If it cannot be had,
        // _exit leaves without the cleanup inherited from the parent.
        auto *held = new SingleInstance(name); // held until the child is killed
        if (!held->acquire()) ::_exit(3);
    });
    {
        SingleInstance whileRunning(name);
        EXPECT_FALSE(whileRunning.acquire());
    }
    killChild(pid); // leaves its lock file and socket behind
    // The leftover lock file alone must not count as a running copy.
    EXPECT_TRUE(QFile::exists(SingleInstance(name).lockPath()));
    SingleInstance next(name);
    ASSERT_TRUE(next.acquire());
    int requests = 0;
    QObject::connect(&next, &SingleInstance::restoreRequested, [&] { ++requests; });
    std::thread later([&] { SingleInstance(name).notifyRunning(); });
    const bool restored = QTest::qWaitFor([&] { return requests == 1; }, 5000);
    later.join();
    ASSERT_TRUE(restored);
}

TEST(ShellTest, FileInUseByLockFileOrAdvisoryLock)
{
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("請求書.xlsx"));
    EXPECT_FALSE(Shell::FileInUse(book)); // missing
    QFile f(book);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    EXPECT_FALSE(Shell::FileInUse(book));
    EXPECT_TRUE(QFile::exists(book)); // checking leaves the name as it was

    // An empty file is enough: the name counts, with ".~lock." before the book's name and "#"
    // after it.
    QFile lock(dir.filePath(QStringLiteral(".~lock.請求書.xlsx#")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    EXPECT_TRUE(Shell::FileInUse(book));
    lock.remove();

    // Another process holding a write lock on the file.
    const QByteArray path = QFile::encodeName(book);
    // Such a lock never conflicts with its own process, so a child has to hold it. A zero length
    // covers the whole file.
    const pid_t pid = forkHolding([&] {
        const int fd = ::open(path.constData(), O_RDWR);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        ::fcntl(fd, F_SETLK, &fl);
    });
    EXPECT_TRUE(Shell::FileInUse(book));
    killChild(pid);
    // The system drops the lock when its process dies.
    EXPECT_FALSE(Shell::FileInUse(book));
}

int main(int argc, char **argv)
{
    // Test discovery runs the program without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created after the platform is chosen, because it reads that variable once when it starts.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
