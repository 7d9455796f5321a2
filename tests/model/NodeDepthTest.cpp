// Depths of group nodes: top nodes, chains, a missing parent and a loop of parent links.
#include "model/users/NodeDepth.h"
#include "model/users/Users.h"

#include <gtest/gtest.h>

TEST(NodeDepth, ChainsMissingParentsAndLoops)
{
    GROUP_INFO top, child, grandchild, orphan, loopA, loopB, empty;
    top.m_parentName = QStringLiteral("NULL");
    empty.m_parentName = QString();
    child.m_parentName = QStringLiteral("top");
    child.m_parent = &top;
    grandchild.m_parentName = QStringLiteral("child");
    grandchild.m_parent = &child;
    orphan.m_parentName = QStringLiteral("gone"); // its parent is not in the model
    loopA.m_parentName = QStringLiteral("B");
    loopA.m_parent = &loopB;
    loopB.m_parentName = QStringLiteral("A");
    loopB.m_parent = &loopA;
    const struct {
        const GROUP_INFO *node;
        int depth;
    } cases[] = {{&top, 0},     {&empty, 0},  {&child, 1}, {&grandchild, 2},
                 {&orphan, -1}, {&loopA, -1}, {&loopB, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(NodeDepth(c.node, 7), c.depth);
    // The bound is the model's node count: a chain longer than it cannot be real.
    EXPECT_EQ(NodeDepth(&grandchild, 1), -1);
}
