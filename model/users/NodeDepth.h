#pragma once
// The depth of a group node in its model's tree, for the group tree's rebuild.

struct GROUP_INFO;

// 0 for a top node (parent name "NULL" or empty); else the number of parent links walked up
// to a top node. -1 when the walk meets a missing parent (a null link) or takes more than
// maxSteps links (a loop): such a node has no place in the tree.
int NodeDepth(const GROUP_INFO *node, int maxSteps);

// Whether the node hangs directly under its model (parent name "NULL" or empty).
bool IsTopNode(const GROUP_INFO *node);
