// The menu definition file: its reader over the format's rules and errors, the name tables,
// and the Kivo.cfg the program ships (every item, handler, render manager and picture).

#include "view/menu/MenuFile.h"
#include "view/menu/MenuHandlers.h"
#include "view/menu/MenuTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextCodec>
#include <gtest/gtest.h>

#include <clocale>

namespace {

// One call captured from the sink: the id slot to fill later, the entry's name, its full file path
// and its key word.
struct Queued {
    int32_t *slot;
    QString name, file;
    uint32_t key;
};

// ReadMenuFile fills global tables (g_menuItems, g_menuItemIds and the texture tables). Clearing
// them before and after each test keeps one test's items out of the next.
class MenuFileTest : public ::testing::Test {
protected:
    void SetUp() override { ClearMenuItems(); }
    void TearDown() override { ClearMenuItems(); }

    // Reads text (UTF-8 bytes) as the program reads Kivo.cfg.
    bool Read(const QByteArray &text, QString *error = nullptr)
    {
        // QTextStream needs a buffer it can point at, so the text is copied into a local array.
        QByteArray bytes = text;
        QTextStream in(&bytes, QIODevice::ReadOnly);
        MenuFileSink sink;
        // No picture is loaded here. Each texture request is recorded so the tests can check its
        // slot, name, path and key.
        sink.queueTexture = [this](int32_t *slot, const QString &name, const QString &file, uint32_t key) {
            queued.push_back({slot, name, file, key});
        };
        // Relative texture paths are joined to the folder given here, so Resources/a.png becomes
        // /prog/Resources/a.png.
        return ReadMenuFile(in, "/prog", sink, error);
    }
    STMENUITEM *Item(const QString &name)
    {
        // Linear search by name that returns the first match, or null when there is none.
        for (STMENUITEM *item : g_menuItems) {
            if (item->name == name) {
                return item;
            }
        }
        return nullptr;
    }
    std::vector<Queued> queued;
};

// Three entries: "a" with key X, "b" with key O and a trailing comment, and "PGskip", which the
// reader does not queue. Only the first two take texture slots.
const QByteArray kTextures =
    "#TEXTURE\n{\n  TEX = \"a\", \"Resources/a.png\", \"X\"\n"
    "  TEX = \"b\", \"Resources/b.png\", \"O\" // keyed\n  TEX = \"PGskip\", \"x.png\", \"X\"\n}\n";

// Wraps a body in "#name", "{" and "}" lines, the form every block has in the file.
QByteArray Block(const char *name, const char *body)
{
    return QByteArray("#") + name + "\n{\n" + body + "}\n";
}

} // namespace

TEST_F(MenuFileTest, KeyLineSplitsAtEqualsAndCommasAndDropsComments)
{
    QString key;
    QStringList v;
    // The text after // is dropped and the value is trimmed.
    ASSERT_TRUE(ParseMenuKeyLine("visible = Y // shown", &key, &v));
    EXPECT_EQ(key, "visible");
    EXPECT_EQ(v, QStringList{"Y"});
    ASSERT_TRUE(ParseMenuKeyLine("baloonMsg = \"one, two\", x=y, z", &key, &v));
    // Quotes do not protect commas: each comma cuts the text, the quote marks stay, and the value
    // list ends at the next "=", so "x=y" gives only "x" and z is lost.
    EXPECT_EQ(v, (QStringList{"\"one", "two\"", "x"})); // a comma cuts; "=" ends the values
    ASSERT_TRUE(ParseMenuKeyLine("size = , 3,", &key, &v));
    EXPECT_EQ(v, (QStringList{"", "3", ""})); // empty values remain
    // A line without "=" is not a key line and is refused.
    EXPECT_FALSE(ParseMenuKeyLine("position MENU_CUBE", &key, &v));
}

TEST_F(MenuFileTest, AnchorsAndOffsets)
{
    const struct {
        const char *value;
        bool vertical;
        int anchor;
        double offset;
    } cases[] = {
        {"bottom-5%", true, 5, -5}, {"+10", true, 2, 10},      {"right", false, 1, 0},
        {"top", true, 0, 0},        {"left+12", false, 2, 12}, {"right-298", false, 3, -298},
        {"bottom+6", true, 3, 6},   {"top+50%", true, 4, 50},  {"middle", true, 0, 0},
    };
    // The table shows the encoding. A bare edge gives 0 (near) or 1 (far); a pixel offset gives 2
    // from the near edge or 3 from the far edge; a percent offset gives 4 or 5. The offset keeps
    // its sign, so "bottom-5%" gives 5 and -5, and "+10" counts from the near edge.
    for (const auto &c : cases) {
        // Both outputs start at -1 so that a value the parser never sets shows up as a failure.
        int32_t anchor = -1;
        double offset = -1;
        ParseMenuAnchor(c.value, c.vertical ? "top" : "left", c.vertical ? "bottom" : "right", &anchor,
                        &offset);
        EXPECT_EQ(anchor, c.anchor) << c.value;
        EXPECT_DOUBLE_EQ(offset, c.offset) << c.value;
    }
}

TEST_F(MenuFileTest, TextureSectionQueuesEntriesAndSkipsBoardNames)
{
    ASSERT_TRUE(Read(kTextures + "#END\n"));
    // PGskip is read but not queued, so only two requests arrive.
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].name, "a");
    EXPECT_EQ(queued[0].file, "/prog/Resources/a.png");
    EXPECT_EQ(queued[0].key, 0u);
    // Key letter X gives a zero key word; O gives the value checked here.
    EXPECT_EQ(queued[1].key, 0xAA000000u);
    // Slots are handed out in queue order, so the second queued entry gets the second element of
    // g_menuTextureIds.
    EXPECT_EQ(queued[1].slot, &g_menuTextureIds[1]);
    EXPECT_EQ(g_menuTextureCount, 2);
    // The name follows the last TEX line read, even a skipped one.
    EXPECT_EQ(g_lastMenuTextureName, "PGskip"); // the last entry line, skipped or not
    // Slots keep -1 until a queued load fills them, and this sink loads nothing.
    EXPECT_EQ(g_menuTextureIds[0], -1);
}

TEST_F(MenuFileTest, BlockFieldsAreRead)
{
    const QByteArray body = "  position = MENU_TOOLBAR_REPEAT, floating, bottom-5%, right\n"
                            "  size = 120, HT\n  visible = Y // shown\n  scaleFactor = 0.5\n"
                            "  textureFile = \"Resources/a.png||Resources/b.png\"\n"
                            "  renderManager = RenderModelingJob\n"
                            "  baloonMsg = \"줄\\n둘\", \"Two\", \"二\", \"二つ\", \"fifth\"\n"
                            "  a comment line the reader ignores\n"
                            "  [SLIDE]\n  pickBox = 0, 50, 0, 100\n  slideValue = 1, 2, 3\n"
                            "  eventID = FUNC_MOVE_BTN_EVENT, RELEASE, WINDOWING, other\n"
                            "  eventProc = ModelingButtonHandler\n";
    // The toolbar block comes first so the modeling job can find it as its parent while being
    // read.
    ASSERT_TRUE(Read(kTextures + Block("MENU_TOOLBAR_REPEAT", "  visible = N\n") +
                     Block("MENU_MODELING_JOB", body) + "#END\n"));
    STMENUITEM *bar = Item("MENU_TOOLBAR_REPEAT");
    STMENUITEM *box = Item("MENU_MODELING_JOB");
    ASSERT_TRUE(bar && box);
    EXPECT_EQ(box->id, MENU_MODELING_JOB);
    EXPECT_EQ(box->tag, kMenuItemTag);
    EXPECT_EQ(box->parent, bar);
    // "floating" gives position kind 1; "slide" gives 2.
    EXPECT_EQ(box->positionKind, 1);
    EXPECT_EQ(box->vAnchor, 5);
    EXPECT_EQ(box->vOffset, -5);
    EXPECT_EQ(box->hAnchor, 1);
    EXPECT_EQ(box->widthMode, 3);
    EXPECT_EQ(box->texWidth, 120);
    EXPECT_EQ(box->heightMode, 0);
    // The modeling job item is created hidden even though its block says visible = Y.
    EXPECT_EQ(box->visible, 0) << "the toolbox waits for the start-up stages";
    EXPECT_DOUBLE_EQ(box->scale, 0.5);
    EXPECT_EQ(box->textureNames[0], "a");
    EXPECT_TRUE(box->textureNames[1].isEmpty());
    // "a.png||b.png" leaves the middle part empty, so the names sit in slots 0 and 2, and slot 1
    // has no name and no id slot.
    EXPECT_EQ(box->textureNames[2], "b");
    EXPECT_EQ(box->textureIdSlots[0], &g_menuTextureIds[0]);
    EXPECT_EQ(box->textureIdSlots[1], nullptr);
    EXPECT_EQ(box->textureIdSlots[2], &g_menuTextureIds[1]);
    EXPECT_EQ(box->renderManager, &RenderModelingJob);
    EXPECT_EQ(box->balloon[0], QString::fromUtf8("줄\n둘"));
    // Only four balloon texts are kept, and the fifth is dropped.
    EXPECT_EQ(box->balloon[3], QString::fromUtf8("二つ")); // a fifth text is dropped
    ASSERT_EQ(box->subItems.size(), 1);
    const STMENUSUBITEM *sub = box->subItems[0];
    EXPECT_EQ(sub->owner, box);
    EXPECT_EQ(sub->pickBox[1], 50);
    EXPECT_EQ(sub->slideValues[2], 3);
    EXPECT_EQ(sub->eventId, 65);
    // Only the flags named after the event name are set. The unknown word "other" sets none of the
    // flags checked here.
    EXPECT_TRUE(sub->release && sub->windowing && !sub->focus && !sub->drag && !sub->status);
    EXPECT_EQ(sub->name, "ModelingButtonHandler");
    EXPECT_EQ(sub->handler, &ModelingButtonHandler);
    // Ids are listed in file order once the read reaches #END.
    EXPECT_EQ(g_menuItemIds, (QList<int32_t>{MENU_TOOLBAR_REPEAT, MENU_MODELING_JOB}));
}

TEST_F(MenuFileTest, TextureFilePartsAndUnknownNames)
{
    const struct {
        const char *files;
        const char *names[4];
        bool hasSlot[4];
    } cases[] = {
        {"a.png|b.png", {"a", "b", "", ""}, {true, true, false, false}},
        {"a.png||b.png", {"a", "", "b", ""}, {true, false, true, false}},
        {"a.png| b.png", {"a", " b", "", ""}, {true, false, false, false}}, // the blank stays: no entry
        {"dir/x.y.png|a.png|a.png|a.png|b.png", {"x", "a", "a", "a"}, {false, true, true, true}},
    };
    // Each "|" part becomes a name: the file name without its folder and without everything from
    // its first dot, so "dir/x.y.png" gives "x". A name that matches no texture entry, such as "
    // b" or "x", gets no slot. Only the first four parts are kept.
    for (const auto &c : cases) {
        // Clearing between cases is needed because a second MENU_CUBE block is itself a format
        // error.
        ClearMenuItems();
        const QByteArray body = QByteArray("  textureFile = \"") + c.files + "\"\n";
        ASSERT_TRUE(Read(kTextures + Block("MENU_CUBE", body.constData()) + "#END\n")) << c.files;
        STMENUITEM *item = Item("MENU_CUBE");
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(item->textureNames[i], QString(c.names[i])) << c.files << " " << i;
            EXPECT_EQ(item->textureIdSlots[i] != nullptr, c.hasSlot[i]) << c.files << " " << i;
        }
    }
}

TEST_F(MenuFileTest, FormatErrorsStopTheLoad)
{
    const struct {
        const char *what;
        QByteArray text;
    } cases[] = {
        {"second MENU_CUBE", Block("MENU_CUBE", "") + Block("MENU_CUBE", "") + "#END\n"},
        {"no brace", "#MENU_CUBE\nvisible = Y\n}\n#END\n"},
        {"misspelt key", Block("MENU_CUBE", "  positionX = NULL, fixed, top, left\n") + "#END\n"},
        {"no equals", Block("MENU_CUBE", "  visible Y\n") + "#END\n"},
        {"too few position values", Block("MENU_CUBE", "  position = NULL, fixed, top\n") + "#END\n"},
        {"too few pick box values",
         Block("MENU_CUBE", "  [PICK]\n  pickBox = 0, 1, 2\n  eventID = A\n  eventProc = B\n") + "#END\n"},
        {"keys out of order",
         Block("MENU_CUBE", "  [PICK]\n  eventID = A\n  pickBox = 0, 1, 2, 3\n  eventProc = B\n") + "#END\n"},
        {"stretch both ways", Block("MENU_CUBE", "  size = STRETCH, STRETCH\n") + "#END\n"},
        {"end of file in a block", "#MENU_CUBE\n{\n  visible = Y\n"},
        {"end of file in a pick",
         "#MENU_CUBE\n{\n  [SLIDE]\n  pickBox = 0, 1, 2, 3\n  slideValue = 1, 2, 3\n"},
        {"no #END", Block("MENU_CUBE", "")},
        {"texture entry too short", "#TEXTURE\n{\n  TEX = \"a\", \"a.png\"\n}\n#END\n"},
        {"texture section open", "#TEXTURE\n{\n  TEX = \"a\", \"a.png\", \"X\"\n"},
    };
    for (const auto &c : cases) {
        ClearMenuItems();
        // Cases that bring their own #TEXTURE section are read as they stand; the others get
        // kTextures in front.
        const bool hasTextures = c.text.startsWith("#TEXTURE");
        QString error;
        EXPECT_FALSE(Read(hasTextures ? c.text : kTextures + c.text, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        // No case reaches #END, so any failed read leaves the id list empty.
        EXPECT_TRUE(g_menuItemIds.isEmpty()) << c.what << ": ids are filled only at #END";
    }
}

TEST_F(MenuFileTest, NamesOutsideTheTablesAreNotErrors)
{
    // MENU_SLIDE_X appears twice without error, because names missing from the name table are not
    // checked for duplicates, unlike MENU_CUBE. Its parent MENU_LATER is unknown as well.
    const QByteArray text =
        kTextures + Block("MENU_SLIDE_X", "  position = MENU_LATER, slide, top, left\n") +
        Block("MENU_SLIDE_X", "") +
        Block("MENU_CUBE", "  position = MENU_LEGO, fixed, top, left\n  renderManager = Nope\n"
                           "  [PICK]\n  pickBox = 0, 100, 0, 100\n  eventID = NO_EVENT\n"
                           "  eventProc = NoHandler\n") +
        Block("MENU_LEGO", "") + "#END\n";
    ASSERT_TRUE(Read(text));
    ASSERT_EQ(g_menuItems.size(), 4);
    // Both unknown blocks become items with id -1.
    EXPECT_EQ(g_menuItems[0]->id, -1);
    EXPECT_EQ(g_menuItems[1]->id, -1);
    EXPECT_EQ(g_menuItems[0]->positionKind, 2);
    STMENUITEM *cube = Item("MENU_CUBE");
    // MENU_LEGO is defined after MENU_CUBE, so the parent stays null while its name is kept.
    EXPECT_EQ(cube->parent, nullptr) << "a parent must come earlier in the file";
    EXPECT_EQ(cube->parentName, "MENU_LEGO");
    EXPECT_EQ(cube->renderManager, nullptr);
    // An unknown event name gives -1 and an unknown handler gives null, and neither fails the
    // read.
    EXPECT_EQ(cube->subItems[0]->eventId, -1);
    EXPECT_EQ(cube->subItems[0]->handler, nullptr) << "kept null; the controller skips it";
    // Looking up -1 never returns one of the unnamed items.
    EXPECT_EQ(FindMenuItem(-1), nullptr);
}

TEST_F(MenuFileTest, SkippedBlocksMakeNothing)
{
    // MENU_PG and MENU_MINE hold content that would be an error elsewhere (a bad position, stretch
    // both ways), yet the read succeeds and neither block makes an item.
    const QByteArray text = kTextures + "#MENU_PG\n{\n  position = garbage\n  [PICK]\n}\n" +
                            "#MENU_MINE\n{\n  size = STRETCH, STRETCH\n}\n" + Block("MENU_CUBE", "") +
                            "#END\n";
    ASSERT_TRUE(Read(text));
    ASSERT_EQ(g_menuItems.size(), 1);
    EXPECT_EQ(g_menuItems[0]->name, "MENU_CUBE");
}

TEST_F(MenuFileTest, OverlongTablesKeepWhatFits)
{
    QByteArray text = "#TEXTURE\n{\n";
    // 1005 entries are more than the table holds. The count stops at kMaxMenuTextures, only that
    // many are queued, and the last name still follows the final line, t1004.
    for (int i = 0; i < 1005; ++i) {
        text += "  TEX = \"t" + QByteArray::number(i) + "\", \"t.png\", \"X\"\n";
    }
    text += "}\n#END\n";
    ASSERT_TRUE(Read(text));
    EXPECT_EQ(g_menuTextureCount, kMaxMenuTextures);
    EXPECT_EQ(queued.size(), size_t(kMaxMenuTextures));
    EXPECT_EQ(g_lastMenuTextureName, "t1004");
}

TEST_F(MenuFileTest, Utf8TextsWhateverTheLocale)
{
    // The C locale's 8-bit encoding would turn the Korean text into question marks.
    QTextCodec *before = QTextCodec::codecForLocale();
    // A Latin-1 locale codec and the C locale would change the result if the reader decoded
    // through the locale. The texts must still come out as UTF-8.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    std::setlocale(LC_ALL, "C");
    const bool ok = Read(
        kTextures + Block("MENU_CUBE", "  baloonMsg = \"큐브 모드\", \"Cube\", \"方块\", \"キューブ\"\n") +
        "#END\n");
    // The codec is restored before any assertion can return early, so later tests do not see
    // Latin-1.
    QTextCodec::setCodecForLocale(before);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Item("MENU_CUBE")->balloon[0], QString::fromUtf8("큐브 모드"));
    EXPECT_EQ(Item("MENU_CUBE")->balloon[2], QString::fromUtf8("方块"));
}

TEST(MenuTables, SizesLookupsAndSharedFunctions)
{
    // The table sizes are pinned, so adding or removing a row must update these counts.
    EXPECT_EQ(sizeof(g_menuItemNameTable) / sizeof(g_menuItemNameTable[0]), 93u);
    EXPECT_EQ(sizeof(g_menuEventNameTable) / sizeof(g_menuEventNameTable[0]), 91u);
    EXPECT_EQ(sizeof(g_menuHandlerTable) / sizeof(g_menuHandlerTable[0]), 22u);
    EXPECT_EQ(sizeof(g_renderManagerTable) / sizeof(g_renderManagerTable[0]), 6u);
    // Every item id in the name table must be unique, or a lookup by id could find the wrong item.
    QSet<int32_t> ids;
    for (const STMENUNAMEID &row : g_menuItemNameTable) {
        EXPECT_FALSE(ids.contains(row.id)) << row.name;
        ids.insert(row.id);
    }
    // "NULL" maps to -1, the same answer as a name that is not found.
    EXPECT_EQ(FindMenuItemId("NULL"), -1);
    EXPECT_EQ(FindMenuItemId("MENU_MODELING_JOB"), 0x6000000);
    EXPECT_EQ(FindMenuItemId("MENU_SAVEIMG_CLK"), 0x90007);
    EXPECT_EQ(FindMenuItemId("menu_cube"), -1) << "names are case-sensitive";
    EXPECT_EQ(FindMenuEventId("MODEL_BLOCK_EVENT"), 33);
    EXPECT_EQ(FindMenuEventId("FUNC_MOLD_BTN_EVENT"), 76);
    EXPECT_EQ(FindMenuEventId("MODEL_COLOR12_EVENT"), 156);
    EXPECT_EQ(FindMenuEventId("FUNC_ZOOMX3_EVENT"), 164);
    EXPECT_EQ(FindMenuEventId("MAIN_HOME_EVENT"), 12);
    // Two handler names resolve to the same function.
    EXPECT_EQ(FindMenuHandler("ToolboxMinimizeHandler"), FindMenuHandler("MainSettingButtonHandler"));
    EXPECT_EQ(FindMenuHandler("ZoomButtonHandler"), &ZoomButtonHandler);
    EXPECT_EQ(FindMenuHandler("zoomButtonHandler"), nullptr);
    // Rows 0 and 2 of the render manager table share one function.
    EXPECT_EQ(g_renderManagerTable[0].manager, g_renderManagerTable[2].manager);
    EXPECT_EQ(FindMenuItem(-1), nullptr);
}

// The file the program ships, read from the program folder the build makes.
TEST_F(MenuFileTest, ShippedFileHasEveryItemHandlerAndPicture)
{
    // MOLDARIS_BIN_DIR comes from the build and names the program folder that holds Kivo.cfg.
    const QString folder = MOLDARIS_BIN_DIR;
    QString error;
    MenuFileSink sink;
    // The sink records requests here too, so the shipped file loads no pictures and each queued
    // path can be checked on disk.
    sink.queueTexture = [this](int32_t *slot, const QString &name, const QString &file, uint32_t key) {
        queued.push_back({slot, name, file, key});
    };
    ASSERT_TRUE(ReadMenuFilePath(folder + "/Kivo.cfg", sink, &error)) << error.toStdString();
    // EDGE_DRAG must be the last TEX line in the shipped file.
    EXPECT_EQ(g_lastMenuTextureName, "EDGE_DRAG") << "the menus are laid out before the sliders";
    for (const Queued &q : queued) {
        // Every picture the shipped file names must exist in the program folder.
        EXPECT_TRUE(QFileInfo::exists(q.file)) << q.file.toStdString();
    }
    const char *const required[] = {"MENU_TOOLBAR_REPEAT",
                                    "MENU_KIVOLOGO",
                                    "MENU_CUBE",
                                    "MENU_LEGO",
                                    "MENU_ESC",
                                    "MENU_OPEN",
                                    "MENU_SAVE",
                                    "MENU_UNDO",
                                    "MENU_REDO",
                                    "MENU_LIB",
                                    "MENU_SETTING",
                                    "MENU_HOME",
                                    "MENU_OPENSUB",
                                    "MENU_OPENNEW_CLK",
                                    "MENU_OPENVXW_CLK",
                                    "MENU_OPENSTL_CLK",
                                    "MENU_OPENIMG_CLK",
                                    "MENU_SAVESUB",
                                    "MENU_SAVEVXW_CLK",
                                    "MENU_SAVEASVXW_CLK",
                                    "MENU_SAVESTL_CLK",
                                    "MENU_SAVEOBJ_CLK",
                                    "MENU_SAVEFBX_CLK",
                                    "MENU_SAVEDXF_CLK",
                                    "MENU_SAVEIMG_CLK",
                                    "MENU_MODEL_BKGND",
                                    "MENU_MODEL_LINEART",
                                    "MENU_MODEL_SOLID",
                                    "MENU_MODEL_COLOR",
                                    "MENU_GROUPTREE_BKGND",
                                    "MENU_MY_LIB",
                                    "MENU_LEGO_LIB",
                                    "MENU_KIVO_LIB",
                                    "MENU_MODELING_JOB",
                                    "MENU_MOVE",
                                    "MENU_RESIZE",
                                    "MENU_ROTATE",
                                    "MENU_REPEAT",
                                    "MENU_FLIP",
                                    "MENU_SPLIT",
                                    "MENU_GROUP",
                                    "MENU_UNGROUP",
                                    "MENU_COPY",
                                    "MENU_DELETE",
                                    "MENU_COLOR",
                                    "MENU_MOLD",
                                    "MENU_ZOOM_1_3",
                                    "MENU_ZOOM_1_2",
                                    "MENU_ZOOM_X1",
                                    "MENU_ZOOM_X2",
                                    "MENU_ZOOM_X3"};
    for (const char *name : required) {
        // Looking up by name and then by id also proves that the name table and the item list
        // agree.
        const STMENUITEM *item = FindMenuItem(FindMenuItemId(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->name, name);
        // Each required item's first picture must match a texture entry and so have an id slot.
        EXPECT_TRUE(item->textureIdSlots[0]) << name << ": its first picture is a texture entry";
    }
    for (const STMENUITEM *item : g_menuItems) {
        // Every item in the shipped file must have a name from the table.
        EXPECT_GE(item->id, 0) << item->name.toStdString();
        EXPECT_NE(item->id, 0x30000000) << "no minimise-maximise-close item";
        for (int s = 0; s < 4; ++s) {
            // A slot is empty exactly when its file part is empty, so every picture the file names
            // matches a texture entry.
            EXPECT_EQ(item->textureFiles[s].isEmpty(), item->textureIdSlots[s] == nullptr)
                << item->name.toStdString();
        }
        if (!item->renderManagerName.isEmpty()) {
            // A render manager named in the file must resolve to a function.
            EXPECT_TRUE(item->renderManager) << item->name.toStdString();
        }
        for (const STMENUSUBITEM *sub : item->subItems) {
            // Each pick row needs a known handler and a known event, because the read alone
            // accepts unknown ones.
            EXPECT_TRUE(sub->handler) << item->name.toStdString() << " " << sub->name.toStdString();
            EXPECT_GE(sub->eventId, 0) << item->name.toStdString();
        }
    }
    // Four balloon texts on every item the hover hint names.
    for (const char *name :
         {"MENU_CUBE", "MENU_LEGO", "MENU_ESC", "MENU_OPEN", "MENU_SAVE", "MENU_UNDO", "MENU_REDO",
          "MENU_LIB", "MENU_SETTING", "MENU_HOME", "MENU_MODELING_JOB", "MENU_MOVE", "MENU_MOLD",
          "MENU_MODEL_SOLID", "MENU_MODEL_COLOR", "MENU_ZOOM_X2", "MENU_OPENSTL_CLK"}) {
        const STMENUITEM *item = FindMenuItem(FindMenuItemId(name));
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(item->balloon[i].isEmpty()) << name << " " << i;
        }
    }
    // As in the parsed block above, the modeling job starts hidden.
    EXPECT_EQ(FindMenuItem(MENU_MODELING_JOB)->visible, 0);
    // The Open sub-menu's five rows, the world import last, each a fifth of the picture.
    const struct {
        const char *event, *handler;
    } openRows[] = {{"MAIN_OPENNEW_EVENT", "MainOpenSubButtonHandler"},
                    {"MAIN_OPENVXW_EVENT", "MainOpenSubButtonHandler"},
                    {"MAIN_OPENSTL_EVENT", "MainOpenSubButtonHandler"},
                    {"MAIN_OPENIMG_EVENT", "MainOpenSubButtonHandler"},
                    {"MAIN_MINE_EVENT", "MainMineButtonHandler"}};
    const STMENUITEM *openSub = FindMenuItem(MENU_OPENSUB);
    ASSERT_EQ(openSub->subItems.size(), 5);
    // Row i covers the full width 0..100 and the vertical band 20*i to 20*(i+1); for example, row
    // 4 (the world import) spans 80..100.
    for (int i = 0; i < 5; ++i) {
        const STMENUSUBITEM *row = openSub->subItems[i];
        EXPECT_EQ(row->eventId, FindMenuEventId(openRows[i].event)) << i;
        EXPECT_EQ(row->handler, FindMenuHandler(openRows[i].handler)) << i;
        EXPECT_EQ(row->release, 1) << i;
        EXPECT_DOUBLE_EQ(row->pickBox[0], 0) << i;
        EXPECT_DOUBLE_EQ(row->pickBox[1], 100) << i;
        EXPECT_DOUBLE_EQ(row->pickBox[2], 20 * i) << i;
        EXPECT_DOUBLE_EQ(row->pickBox[3], 20 * (i + 1)) << i;
    }
    // The Save sub-menu has seven pick rows, the solid menu ten and the colour menu twelve.
    EXPECT_EQ(FindMenuItem(MENU_SAVESUB)->subItems.size(), 7);
    EXPECT_EQ(FindMenuItem(MENU_MODEL_SOLID)->subItems.size(), 10);
    EXPECT_EQ(FindMenuItem(MENU_MODEL_COLOR)->subItems.size(), 12);
}
