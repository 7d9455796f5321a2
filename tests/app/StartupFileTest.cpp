// The workspace file named on the command line.

#include "app/StartupFile.h"

#include <gtest/gtest.h>

// Each row pairs a command line with the path and open flag ParseStartupFile must report; the
// first entry is the program path.
TEST(StartupFile, CommandLineTable)
{
    struct Case {
        const char *name;
        QStringList arguments;
        const char *path;
        bool open;
    };
    // Quotes and surrounding blanks are stripped, arguments after the file are not taken as files,
    // and a bar anywhere on the command line leaves the path set but open false. An empty result
    // is not opened.
    const Case cases[] = {
        {"no argument", {QStringLiteral("/opt/moldaris/moldaris")}, "", false},
        {"quoted path",
         {QStringLiteral("moldaris"), QStringLiteral("\"/home/me/My Work/a.vxw\"")},
         "/home/me/My Work/a.vxw",
         true},
        {"blanks trimmed", {QStringLiteral("moldaris"), QStringLiteral("  a.vxw  ")}, "a.vxw", true},
        {"bar in the file keeps it closed",
         {QStringLiteral("moldaris"), QStringLiteral("a|b.vxw")},
         "a|b.vxw",
         false},
        {"bar in the program path keeps it closed",
         {QStringLiteral("/opt/x|y/moldaris"), QStringLiteral("a.vxw")},
         "a.vxw",
         false},
        {"bar in a later argument keeps it closed",
         {QStringLiteral("moldaris"), QStringLiteral("a.vxw"), QStringLiteral("|")},
         "a.vxw",
         false},
        {"later arguments ignored",
         {QStringLiteral("moldaris"), QStringLiteral("a.vxw"), QStringLiteral("b.vxw")},
         "a.vxw",
         true},
        {"a name with .exe is kept whole",
         {QStringLiteral("moldaris"), QStringLiteral("setup.exe.vxw")},
         "setup.exe.vxw",
         true},
        {"only quotes", {QStringLiteral("moldaris"), QStringLiteral("\"\"")}, "", false},
        {"empty argument", {QStringLiteral("moldaris"), QString()}, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString path;
        // Reset for each row, so every row starts from false whatever the previous row set.
        bool open = false;
        ParseStartupFile(c.arguments, &path, &open);
        EXPECT_EQ(path, QString::fromUtf8(c.path));
        EXPECT_EQ(open, c.open);
    }
}
