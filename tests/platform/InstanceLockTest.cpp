// The single-instance lock: one holder at a time, released with its holder.

#include "platform/InstanceLock.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <memory>
#include <sys/wait.h>
#include <unistd.h>

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo)
{
    // MakeDir hands out a new numbered folder on each call, so no other test shares this lock
    // file.
    const QString path = TestEnv::MakeDir(QStringLiteral("lock")) + QStringLiteral("/moldaris.lock");
    auto first = std::make_unique<platform::InstanceLock>(path);
    ASSERT_TRUE(first->TryAcquire()) << first->ErrorString().toStdString();
    EXPECT_TRUE(first->IsHeld());

    // A second object on the same path in the same process must also be refused, and HeldByAnother
    // must mark the refusal as contention rather than an open failure.
    platform::InstanceLock second(path);
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_TRUE(second.HeldByAnother());
    EXPECT_FALSE(second.ErrorString().isEmpty());

    // Destroying the first holder is the only release step taken here, so the lock has to end with
    // its object.
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

TEST(InstanceLock, LockOfAKilledProcessIsFreeAtOnce)
{
    const QString path = TestEnv::MakeDir(QStringLiteral("lock")) + QStringLiteral("/moldaris.lock");
    // The child writes one byte on this pipe after its attempt, so the parent cannot try the lock
    // before the child holds it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::InstanceLock lock(path);
        const char ok = lock.TryAcquire() ? '1' : '0';
        if (write(ready[1], &ok, 1) != 1)
            _exit(2);
        // The child blocks here holding the lock until it is killed, so no destructor ever runs in
        // it.
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    platform::InstanceLock mine(path);
    EXPECT_FALSE(mine.TryAcquire());

    // SIGKILL skips all cleanup in the child, and waitpid makes sure the process is gone before
    // the next attempt.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // The lock file is still there, but nobody holds it any more.
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(mine.TryAcquire());
}

TEST(InstanceLock, UnopenableFileIsReported)
{
    platform::InstanceLock lock(TestEnv::Home() + QStringLiteral("/no/such/folder/moldaris.lock"));
    EXPECT_FALSE(lock.TryAcquire());
    // The folder is missing, so the file cannot be opened at all, and HeldByAnother stays false.
    EXPECT_FALSE(lock.HeldByAnother());
    EXPECT_TRUE(lock.ErrorString().contains(QStringLiteral("cannot open")));
}
