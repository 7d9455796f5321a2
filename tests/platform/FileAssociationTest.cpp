// The file association under a temporary data folder: awkward program paths, a second run
// that changes nothing, the result codes.
#include "platform/FileAssociation.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

// Traced from the table: every path is wrapped in quotes, even one without spaces. A quote, dollar
// sign or backtick gets two backslashes before it, a backslash becomes four, and % is doubled.
TEST(FileAssociation, ExecArgumentQuotingTable)
{
    const struct {
        const char *path;
        const char *exec;
    } cases[] = {
        {"/opt/moldaris/bin/moldaris", "\"/opt/moldaris/bin/moldaris\""},
        {"/opt/my apps/moldaris", "\"/opt/my apps/moldaris\""},
        {"/opt/a\"b/m", "\"/opt/a\\\\\"b/m\""},
        {"/opt/$HOME/m", "\"/opt/\\\\$HOME/m\""},
        {"/opt/a\\b/m", "\"/opt/a\\\\\\\\b/m\""},
        {"/opt/`x`/m", "\"/opt/\\\\`x\\\\`/m\""},
        {"/opt/100%/m", "\"/opt/100%%/m\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::DesktopExecArgument(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec));
    }
}

TEST(FileAssociation, WritesOnceValidatesAndMapsBothExtensions)
{
    const QString home = TestEnv::MakeDir(QStringLiteral("xdg data"));
    // The path mixes non-ASCII characters with a quote, a dollar sign and a backslash, so every
    // escape in the table is used at once.
    const QString program = QStringLiteral("/opt/모델 \"x\" $y\\z/moldaris");
    const QByteArray icon("\x89PNG fake icon");
    // A return of 0 means the desktop entry, the MIME package and the icon were all written.
    ASSERT_EQ(platform::WriteFileAssociation(home, program, icon), 0);
    const QString desktop = home + QStringLiteral("/applications/moldaris.desktop");
    const QString mime = home + QStringLiteral("/mime/packages/moldaris.xml");
    const QString png = home + QStringLiteral("/icons/hicolor/256x256/apps/moldaris.png");
    ASSERT_TRUE(QFile::exists(desktop));
    EXPECT_EQ(TestEnv::ReadFile(png), icon);
    // The Exec line is the quoted program followed by %f.
    EXPECT_TRUE(TestEnv::ReadFile(desktop).contains(
        "Exec=" + platform::DesktopExecArgument(program).toUtf8() + " %f\n"));

    // A second run finds every file as it should be and rewrites nothing.
    const QDateTime stamp = QFileInfo(desktop).lastModified();
    ASSERT_EQ(platform::WriteFileAssociation(home, program, icon), 0);
    // The unchanged modification time shows that the second run left the desktop file alone.
    EXPECT_EQ(QFileInfo(desktop).lastModified(), stamp);
    EXPECT_EQ(TestEnv::ReadFile(mime), platform::MimePackageBytes());

    // When desktop-file-validate is not installed, the validation step is skipped and the test
    // does not fail.
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validate.isEmpty()) {
        QProcess p;
        p.start(validate, {desktop});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    }

    // A fresh process with this data folder maps both extensions to our type.
    QProcess probe;
    // The child is this same test binary, filtered down to MimeProbe. The variable hands it the
    // data folder, so the folder is set before that process creates its QMimeDatabase.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MOLDARIS_MIME_PROBE"), home);
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=FileAssociation.MimeProbe")});
    ASSERT_TRUE(probe.waitForFinished(60000));
    const QByteArray out = probe.readAllStandardOutput();
    // The answers come back as lines in the child's standard output.
    EXPECT_TRUE(out.contains("probe x.vxw application/x-moldaris-workspace")) << out.toStdString();
    EXPECT_TRUE(out.contains("probe x.vxd application/x-moldaris-workspace")) << out.toStdString();
}

// Run by the test above in a process of its own: the MIME types of the two names as the data
// folder in $MOLDARIS_MIME_PROBE defines them.
TEST(FileAssociation, MimeProbe)
{
    const QString home = qEnvironmentVariable("MOLDARIS_MIME_PROBE");
    // In a normal test run the variable is unset, so the probe does nothing.
    if (home.isEmpty())
        GTEST_SKIP() << "run by WritesOnceValidatesAndMapsBothExtensions";
    qputenv("XDG_DATA_HOME", home.toUtf8());
    QMimeDatabase db;
    // MatchExtension decides by the name alone, so neither file has to exist.
    for (const char *name : {"x.vxw", "x.vxd"})
        std::printf("probe %s %s\n", name,
                    db.mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension)
                        .name()
                        .toUtf8()
                        .constData());
    // Pushes the buffered lines into the pipe that the parent reads.
    std::fflush(stdout);
}

TEST(FileAssociation, AFileInPlaceOfTheApplicationsFolderGivesCode2)
{
    const QString home = TestEnv::MakeDir(QStringLiteral("blocked"));
    // A regular file named applications stands where the folder has to go.
    ASSERT_TRUE(TestEnv::WriteFile(home + QStringLiteral("/applications"), "a file"));
    EXPECT_EQ(platform::WriteFileAssociation(home, QStringLiteral("/opt/m"), QByteArray("png")), 2);
    // The MIME package still exists after code 2, so it is written before the failing step.
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/mime/packages/moldaris.xml")));
    const QString home2 = TestEnv::MakeDir(QStringLiteral("noicon"));
    // An empty icon gives code 5.
    EXPECT_EQ(platform::WriteFileAssociation(home2, QStringLiteral("/opt/m"), QByteArray()), 5);
}
