// setting.cfg: the written bytes of the default workspace, the reader's rules as one table,
// and the round trip of what the writer writes.
#include "model/files/SettingFile.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Written as 8.00,3.20,4.80,1.70, always two decimals.
const double kDefaultLego[4] = {8.0, 3.2, 4.8, 1.7};

QByteArray Crlf(const char *text)
{
    // Lets expected text be written with plain newlines while the writer emits CR LF.
    return QByteArray(text).replace("\n", "\r\n");
}

} // namespace

TEST(SettingFile, DefaultWorkspaceWritesTheExampleByteForByte)
{
    // Default settings are grid 20, 2000 on each axis, a white workspace and a black grid.
    // Language 0 is written as ENG, and an empty login gives an empty LoginID. No viewer line
    // appears when the viewer path is empty.
    KIVO_CFG cfg;
    cfg.language = 0;
    const QByteArray expected = Crlf("KIVO\n{\n GridResolution = 20;\n Dimension = 2000x2000x2000;\n"
                                     " WorkspaceColor = 255,255,255;\n GridColor = 0,0,0;\n"
                                     " LEGOSize = 8.00,3.20,4.80,1.70;\n Language = ENG;\n LoginID = ;\n}\n");
    EXPECT_EQ(SettingFileBytes(cfg, kDefaultLego, QString(), QString()), expected);

    // A language outside 0..3 writes no Language line; a viewer path writes its line.
    cfg.language = 7;
    const QByteArray noLanguage =
        SettingFileBytes(cfg, kDefaultLego, QStringLiteral("kim"), QStringLiteral("/v w"));
    EXPECT_FALSE(noLanguage.contains("Language"));
    // The viewer line follows LoginID, just before the closing brace.
    EXPECT_TRUE(noLanguage.contains(" LoginID = kim;\r\n viewer3D = /v w;\r\n}\r\n"));
}

TEST(SettingFile, ReaderTable)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        SettingRead result;
        int grid, x, y, z, language; // expected record (language with UI language 2)
        int ws[3];
        // The grid value reported when the resolution is refused.
        int bad;
    };
    const QByteArray head = "KIVO\r\n{\r\n";
    // The first two lines must be exactly the header word and an opening brace. A header alone
    // yields grid 20, 2000 on each axis, white and the UI language. Grid 30 is refused while 160
    // is taken, and text counts as 0. Keys are case-sensitive. Colours wrap to a byte (256 to 0,
    // -1 to 255), missing numbers read as 0, and LF-only lines work.
    const Case cases[] = {
        {"missing header", "", SettingRead::NotRead, 0, 0, 0, 0, 0, {0, 0, 0}, 0},
        {"wrong first line", "KIV0\r\n{\r\n}\r\n", SettingRead::NotRead, 0, 0, 0, 0, 0, {0, 0, 0}, 0},
        {"wrong second line", "KIVO\r\n[\r\n}\r\n", SettingRead::NotRead, 0, 0, 0, 0, 0, {0, 0, 0}, 0},
        {"header only", "KIVO\r\n{\r\n", SettingRead::Read, 20, 2000, 2000, 2000, 2, {255, 255, 255}, 0},
        {"grid 30 refused",
         head + " GridResolution = 30;\r\n}\r\n",
         SettingRead::BadGridRes,
         0,
         0,
         0,
         0,
         0,
         {0, 0, 0},
         30},
        {"grid 160 taken",
         head + " GridResolution = 160;\r\n}\r\n",
         SettingRead::Read,
         160,
         2000,
         2000,
         2000,
         2,
         {255, 255, 255},
         0},
        {"text grid counts as 0",
         head + " GridResolution = abc;\r\n}\r\n",
         SettingRead::BadGridRes,
         0,
         0,
         0,
         0,
         0,
         {0, 0, 0},
         0},
        {"unknown language is Korean",
         head + " Language = FRA;\r\n}\r\n",
         SettingRead::Read,
         20,
         2000,
         2000,
         2000,
         1,
         {255, 255, 255},
         0},
        {"Japanese",
         head + " Language = JPN;\r\n}\r\n",
         SettingRead::Read,
         20,
         2000,
         2000,
         2000,
         3,
         {255, 255, 255},
         0},
        {"dimension 4x4x4 read as is",
         head + " Dimension = 4x4x4;\r\n}\r\n",
         SettingRead::Read,
         20,
         4,
         4,
         4,
         2,
         {255, 255, 255},
         0},
        {"colour bytes wrap",
         head + " WorkspaceColor = 256,-1,10;\r\n}\r\n",
         SettingRead::Read,
         20,
         2000,
         2000,
         2000,
         2,
         {0, 255, 10},
         0},
        {"other case ignored",
         head + " gridresolution = 30;\r\n dimension = 9x9x9;\r\n}\r\n",
         SettingRead::Read,
         20,
         2000,
         2000,
         2000,
         2,
         {255, 255, 255},
         0},
        {"line without = skipped; missing numbers 0",
         head + " nonsense\r\n Dimension = 100x;\r\n}\r\n",
         SettingRead::Read,
         20,
         100,
         0,
         0,
         2,
         {255, 255, 255},
         0},
        {"LF only",
         "KIVO\n{\n GridResolution = 40;\n Dimension = 800x900x1000;\n}\n",
         SettingRead::Read,
         40,
         800,
         900,
         1000,
         2,
         {255, 255, 255},
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KIVO_CFG cfg;
        QString login, viewer;
        // Starting from an odd value shows that a refusal really writes the bad grid value.
        int bad = -12345;
        const SettingRead r = ReadSettingBytes(c.bytes, 2, &cfg, &login, &viewer, &bad);
        ASSERT_EQ(int(r), int(c.result));
        if (r == SettingRead::BadGridRes) {
            EXPECT_EQ(bad, c.bad);
        }
        if (r != SettingRead::Read)
            continue;
        EXPECT_EQ(cfg.gridRes, c.grid);
        EXPECT_EQ(cfg.dimX, c.x);
        EXPECT_EQ(cfg.dimY, c.y);
        EXPECT_EQ(cfg.dimZ, c.z);
        EXPECT_EQ(cfg.language, c.language);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(cfg.workspaceColor[i], c.ws[i]);
        // Every accepted case expects 9.6 here, although no case has a LEGOSize line.
        EXPECT_EQ(cfg.customBrick[1], 9.6);
    }
}

TEST(SettingFile, WrittenFileReadsBackWithUtf8LoginAndViewer)
{
    const QString path = TestEnv::MakeDir(QStringLiteral("cfg")) + QStringLiteral("/setting.cfg");
    KIVO_CFG cfg;
    cfg.gridRes = 40;
    cfg.dimX = 1240;
    cfg.dimY = 3000;
    cfg.dimZ = 800;
    cfg.language = 3;
    cfg.workspaceColor[0] = 10;
    cfg.gridColor[2] = 200;
    const double lego[4] = {3.2, 1.28, 1.92, 0.68};
    // The login and viewer path hold non-ASCII characters, so they must survive the file's
    // encoding both ways.
    ASSERT_TRUE(WriteSettingFile(path, cfg, lego, QStringLiteral("김철수"), QStringLiteral("/opt/뷰어/v")));
    KIVO_CFG back;
    QString login, viewer;
    // Reads with UI language 0 and no place for a bad grid value; the written language 3 must win.
    ASSERT_EQ(int(ReadSettingFile(path, 0, &back, &login, &viewer, nullptr)), int(SettingRead::Read));
    EXPECT_EQ(back.gridRes, 40);
    EXPECT_EQ(back.dimX, 1240);
    EXPECT_EQ(back.dimY, 3000);
    EXPECT_EQ(back.dimZ, 800);
    EXPECT_EQ(back.language, 3);
    EXPECT_EQ(back.workspaceColor[0], 10);
    EXPECT_EQ(back.gridColor[2], 200);
    EXPECT_DOUBLE_EQ(back.legoSize[1], 1.28);
    EXPECT_EQ(login, QStringLiteral("김철수"));
    EXPECT_EQ(viewer, QStringLiteral("/opt/뷰어/v"));

    // An empty login is written and reads back empty.
    ASSERT_TRUE(WriteSettingFile(path, cfg, lego, QString(), QString()));
    // The login starts non-empty so the check shows the reader overwrites it with the empty value.
    login = QStringLiteral("x");
    ReadSettingFile(path, 0, &back, &login, &viewer, nullptr);
    EXPECT_TRUE(login.isEmpty());
}

TEST(SettingFile, SizeLimitIsCheckedIn64Bits)
{
    // 32,499 half blocks pass; 32,500 do not; sizes near the int range do not wrap.
    EXPECT_EQ(FirstTooLargeCount(324990, 10, 10, 20), -1);
    EXPECT_EQ(FirstTooLargeCount(10, 325000, 10, 20), 32500);
    EXPECT_EQ(FirstTooLargeCount(10, 10, int64_t(2147483647) * 10, 2), int64_t(21474836470));
    // 2000000000 over half blocks of 100 is 20000000 and too large; 2000 over 10 is 200.
    EXPECT_TRUE(WorkspaceTooLarge(2000000000, 2000, 2000, 200));
    EXPECT_FALSE(WorkspaceTooLarge(2000, 2000, 2000, 20));
    // 160 is an accepted resolution with index 16. 30 has none, matching the reader's refusal of
    // 30.
    EXPECT_EQ(GridResolutionIndex(160), 16);
    EXPECT_EQ(GridResolutionIndex(30), -1);
}
