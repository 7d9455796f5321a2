// What the scenes call of a tool the program does not have: the STL checker's preview, which
// draws nothing.

#include "view/C_VIEW.h"

void DrawStlCheckPreview() {}
