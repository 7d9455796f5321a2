#pragma once
// Test environment: every test process runs with HOME and the XDG folders inside a
// temporary folder of its own, removed when the process ends.

#include <QString>

namespace TestEnv {

// Answers the temporary home of this test process (created by the test main).
QString Home();

// Answers a new empty folder below the temporary home; the name helps reading failures.
QString MakeDir(const QString &name);

// Writes bytes to a file (folders created as needed); answers false on any failure.
bool WriteFile(const QString &path, const QByteArray &bytes);

// Reads a whole file; an empty array when it cannot be read.
QByteArray ReadFile(const QString &path);

// Called once by the test main before anything else: creates the temporary home and
// points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR at it. A
// child test process started with kSharedHome set to its parent's home takes that one
// instead, so that both see the same documents folder.
void Setup();
constexpr const char *kSharedHome = "MOLDARIS_TEST_SHARED_HOME";

// Removes the temporary home (not a shared one: its owner does).
void Teardown();

} // namespace TestEnv
