// Feeds arbitrary bytes to the menu definition file's reader as the program's Kivo.cfg, then
// lays out and hit-tests whatever items it accepted.
#include "view/menu/MenuFile.h"
#include "view/menu/MenuLayout.h"
#include "view/menu/MenuTables.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QTextStream in(&bytes, QIODevice::ReadOnly);
    MenuFileSink sink; // no view: nothing is queued or looked up
    ReadMenuFile(in, "/prog", sink);
    LayoutAllMenuItemsIn(800, 600);
    for (STMENUITEM *item : g_menuItems) {
        PointInMenuArea(item, 10, 10);
        for (int i = 0; i < item->subItems.size(); ++i) {
            LayoutMenuSubItemIn(i, item, 800, 600);
            PointInSubQuad(item->subItems[i], 10, 10);
        }
    }
    ClearMenuItems();
    return 0;
}
