#pragma once
// The GL menus of the shipped Kivo.cfg on a running view: the program folder the build makes,
// every texture loaded (so every item is sized and laid out), the program's edit host over
// the one job state record, undo pushes recorded by kind.

#include "ViewFixture.h"

#include "app/ProgramEditHost.h"
#include "app/ProgramModelHost.h"
#include "view/menu/MenuItem.h"

#include <array>
#include <vector>

class C_GROUP;

class MenuTest : public ViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The item with that id (fails the test when missing).
    STMENUITEM *Item(int32_t id);
    // Calls the handler of the item's index-th sub-entry with its event, at the middle of its
    // quad, as the controller does.
    void Fire(int32_t id, int kind, int index = 0);
    // The middle of an item's area in widget pixels (y downward).
    QPoint WidgetPointOf(int32_t id) const;
    // A group of blocks on the given cells (world = cell x g_blockRes), rebuilt.
    C_GROUP *MakeGroup(const std::vector<std::array<int, 3>> &cells);

    // The program's model host (selection reaches the controller), with a silent message box.
    class SilentModelHost : public ProgramModelHost {
    public:
        QStringList messages;
        int ShowMessageBox(const QString &text, int, int, const QString &) override
        {
            messages << text;
            return 1;
        }
    };
    SilentModelHost m_modelHost;
    ProgramEditHost m_editHost;
    QList<int> m_pushKinds; // kinds of the undo pushes, in order
};
