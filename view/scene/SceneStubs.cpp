// What the scenes call of tools that are not built yet: the image split picture and the STL
// checker's preview. Each draws nothing until its tool exists.

#include "view/C_VIEW.h"

void C_VIEW::DrawImageSplitPicture() {}
void DrawStlCheckPreview() {}
