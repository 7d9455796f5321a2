/*
 * Produces a text picture of the workspace: one line with the block size, mode, kind and picture,
 * then one line per group in list order giving its id, name, parent, an optional hidden flag and
 * every cube's position and colour. Two dumps are equal only when all of these match.
 */
#include "WorkspaceDump.h"

#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/files/FileHost.h"

#include <sstream>

std::string DumpWorkspace(const QString &picture, bool asStored)
{
    std::ostringstream out;
    out << "block " << g_blockRes << " mode " << int(g_legoMode) << " kind " << g_legoKind << " picture "
        << picture.toStdString() << "\n";
    for (const C_GROUP *g : gc_groupList) {
        // The loaded name is used only when asStored is set and that name is not empty.
        const QString name = asStored && !g->m_loadedName.isEmpty() ? g->m_loadedName : g->m_groupName;
        out << g->m_groupID << " '" << name.toStdString() << "' parent '" << g->m_parentName.toStdString()
            << "'";
        if (!asStored)
            out << " hidden " << int(g->m_hidden);
        out << ":";
        for (int i = 0; i < g->CubeCount(); ++i) {
            const STCUBE &c = g->Cubes()[i];
            out << " (" << c.m_xlatX32 << "," << c.m_xlatY32 << "," << c.m_xlatZ32 << " " << int(c.m_r) << "/"
                << int(c.m_g) << "/" << int(c.m_b) << ")";
        }
        out << "\n";
    }
    return out.str();
}
