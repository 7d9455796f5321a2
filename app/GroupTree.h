#pragma once
// Helpers of the group tree that the file commands share.

#include <QString>

// The model "Me" is working on takes the file's base name (the tree's top item shows it).
void NameCurrentModel(const QString &path);

// Clears every model's and node's pointer to a tree item (the tree is going away).
void ForgetTreeItems();
