// What the scenes call of tools that are not built yet: the image split picture, the menu hit test and the
// STL checker's preview. Each draws nothing until its tool exists.

#include "view/C_VIEW.h"

void C_VIEW::DrawImageSplitPicture() {}
bool PointerOverMenuItem(uint32_t)
{
    return false;
}
void DrawStlCheckPreview() {}
