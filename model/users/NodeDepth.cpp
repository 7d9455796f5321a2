/*
 * Walks the parent links upward until a top node, counting links; maxSteps bounds the walk so a
 * cycle gives -1.
 */
#include "model/users/NodeDepth.h"

#include "model/users/Users.h"

bool IsTopNode(const GROUP_INFO *node)
{
    return node->m_parentName.isEmpty() || node->m_parentName == QLatin1String("NULL");
}

int NodeDepth(const GROUP_INFO *node, int maxSteps)
{
    int depth = 0;
    for (const GROUP_INFO *n = node; !IsTopNode(n); n = n->m_parent) {
        if (!n->m_parent || depth >= maxSteps)
            return -1;
        ++depth;
    }
    return depth;
}
