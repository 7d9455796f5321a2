// The program folder the build makes (build*/bin): every texture of Kivo.cfg loads, the
// intro model Home.vxw is read by the program's own reader, and the start-up ends.

#include "ViewFixture.h"

#include "app/ProgramModelHost.h"
#include "app/ProgramViewHost.h"
#include "model/ModelGlobals.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuTextures.h"

extern STSEGMENT *g_homeStrips;

namespace {

// The program's hosts, with the message box replaced by a list.
class ShippedHost : public ProgramViewHost {
public:
    QStringList messages;
    void ShowMessage(const QString &text) override { messages << text; }
    void GetWorkspaceSettingFromUser() override {}
};

class SilentModelHost : public ProgramModelHost {
public:
    int ShowMessageBox(const QString &, int, int, const QString &) override { return 1; }
};

} // namespace

TEST_F(ViewTest, ShippedProgramFolderStartsCompletely)
{
    qputenv("MOLDARIS_PROGRAM_DIR", MOLDARIS_BIN_DIR);
    ShippedHost host;
    SetViewHost(&host);
    SilentModelHost modelHost;
    SetModelHost(&modelHost);
    StartView();
    LoadAllTextures();
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join("\n").toStdString();
    EXPECT_GE(g_menuTextureCount, 20);
    for (int i = 0; i < g_menuTextureCount; ++i) {
        EXPECT_GT(g_menuTextureIds[i], 0) << g_menuTextureNames.value(i).toStdString();
    }
    EXPECT_TRUE(g_homeLoaded);
    EXPECT_NE(g_homeStrips, nullptr) << "the intro model was read and meshed";
    EXPECT_EQ(g_startStage, 2);
    for (int i = 0; i < 20 && g_startStage < 10; ++i) {
        Tick();
    }
    EXPECT_EQ(g_startStage, 10);
    SetModelHost(nullptr);
}
