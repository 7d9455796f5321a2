// What the scenes call of tools that are not built yet: the STL checker's preview. It draws
// nothing until its tool exists.

#include "view/C_VIEW.h"

void DrawStlCheckPreview() {}
