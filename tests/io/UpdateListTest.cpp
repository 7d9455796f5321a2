// The update list: its header rules, section order, the stray-line rule and hostile counts.
#include "io/UpdateList.h"

#include <gtest/gtest.h>

namespace {

// A header with the expected title and a count of 2, two file sections and an updater section
// between them. The updater's keys have no spaces around '=', its name contains '|', LOCALSUBDIR
// is empty in two sections, and FILE2's folder uses a backslash.
const char *const kList = "[HEADER]\n"
                          "APPTITLE = MOLDARIS\n"
                          "FILENUMBER = 2\n"
                          "\n"
                          "[FILE1]\n"
                          "FILENAME = MOLDARIS.exe\n"
                          "VERSION = 0.05150\n"
                          "BUILDDATE = 2026-01-02\n"
                          "LOCALSUBDIR = \n"
                          "[UPDATER]\n"
                          "FILENAME = KivoUpdater.exe|x\n"
                          "VERSION=1\n"
                          "BUILDDATE=2026-01-01\n"
                          "LOCALSUBDIR=\n"
                          "[FILE2]\n"
                          "FILENAME = a.dll|b\n"
                          "VERSION = 0.01234\n"
                          "BUILDDATE = 2025-12-31\n"
                          "LOCALSUBDIR = sub\\dir\n";

} // namespace

TEST(UpdateList, ReadsFileAndUpdaterSections)
{
    QList<UPDATE_FILE_LIST> list;
    UPDATE_FILE_LIST updater;
    // The return value is the header's count, 2, yet the list holds three records, one per section
    // in file order, so FILE2's record sits at index 2.
    ASSERT_EQ(ParseUpdateIni(kList, &list, &updater), 2);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].m_fileName, QStringLiteral("MOLDARIS.exe"));
    EXPECT_EQ(list[0].m_version, QStringLiteral("0.05150"));
    EXPECT_TRUE(list[0].m_localSubdir.isEmpty());
    // The updater's name stays whole; a file section's is cut at '|'.
    EXPECT_EQ(updater.m_fileName, QStringLiteral("KivoUpdater.exe|x"));
    EXPECT_EQ(list[2].m_fileName, QStringLiteral("a.dll"));
    // The backslash in the folder comes back as a forward slash.
    EXPECT_EQ(list[2].m_localSubdir, QStringLiteral("sub/dir"));
    // Four digits are joined after "0.0": 5, 1, 5, 0 gives "0.05150".
    EXPECT_EQ(VersionText(5, 1, 5, 0), QStringLiteral("0.05150"));
    EXPECT_EQ(VersionText(1, 2, 3, 4), QStringLiteral("0.01234"));
}

TEST(UpdateList, HeaderAndCountTable)
{
    // count is the return value expected from the parse, and records is the expected length of the
    // list.
    struct Case {
        const char *name;
        QByteArray text;
        int count;
        int records;
    };
    const Case cases[] = {
        {"empty", "", 0, 0},
        {"no header", "APPTITLE = MOLDARIS\nFILENUMBER = 1\n", 0, 0},
        {"wrong title", "[HEADER]\nAPPTITLE = OTHER\nFILENUMBER = 1\n", 0, 0},
        {"title in other case", "[HEADER]\nAPPTITLE = moldaris\nFILENUMBER = 1\n", 0, 0},
        {"count zero", "[HEADER]\nAPPTITLE = MOLDARIS\nFILENUMBER = 0\n[FILE1]\nFILENAME=a\n", 0, 0},
        {"count not a number", "[HEADER]\nAPPTITLE = MOLDARIS\nFILENUMBER = many\n", 0, 0},
        // A huge count ends with the text: no rounds past its end.
        {"hostile count",
         "[HEADER]\nAPPTITLE = MOLDARIS\nFILENUMBER = 2000000000\n[FILE1]\nFILENAME=a\nVERSION=1\n"
         "BUILDDATE=d\nLOCALSUBDIR=\n",
         2000000000, 1},
        // A section without LOCALSUBDIR takes the next header as its folder; the next section's
        // key lines are then stray lines that each use up a round.
        {"missing key",
         "[HEADER]\nAPPTITLE = MOLDARIS\nFILENUMBER = 1\n[FILE1]\nFILENAME=a\nVERSION=1\n"
         "BUILDDATE=d\n[UPDATER]\nFILENAME=u\nVERSION=2\nBUILDDATE=e\nLOCALSUBDIR=\n",
         1, 1},
        {"CR LF lines", "[HEADER]\r\nAPPTITLE = MOLDARIS\r\nFILENUMBER = 0\r\n", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<UPDATE_FILE_LIST> list;
        // Passing nullptr for the updater must work, since these cases give no updater output.
        EXPECT_EQ(ParseUpdateIni(c.text, &list, nullptr), c.count);
        EXPECT_EQ(list.size(), c.records);
    }
    QList<UPDATE_FILE_LIST> list;
    // cases[7] is the "missing key" row, so reordering the table breaks this test.
    const QByteArray missing = cases[7].text;
    ParseUpdateIni(missing, &list, nullptr);
    ASSERT_EQ(list.size(), 1);
    // The line taken as the folder is the next section's header, kept exactly as written.
    EXPECT_EQ(list[0].m_localSubdir, QStringLiteral("[UPDATER]"));
}
