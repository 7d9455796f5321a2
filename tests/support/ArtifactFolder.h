#pragma once
// The folder where a test keeps pictures for a person to look at: $MOLDARIS_TEST_ARTIFACTS
// when set, else "test-artifacts" beside the build's program folder binDir (the test's own
// working folder is removed with its temporary home).

#include <QDir>
#include <QString>

inline QString ArtifactFolderBeside(const QString &binDir)
{
    QString folder = qEnvironmentVariable("MOLDARIS_TEST_ARTIFACTS");
    if (folder.isEmpty())
        folder = QDir::cleanPath(binDir + QStringLiteral("/../test-artifacts"));
    QDir().mkpath(folder);
    return folder;
}
