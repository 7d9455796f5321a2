// What the scenes call of tools that are not built yet: the placement and tool previews, the size text, the
// image split picture, the menu hit test and the STL checker's preview. Each draws nothing until its tool
// exists.

#include "view/C_VIEW.h"

void C_VIEW::DrawDeletePreview(C_GROUP *) {}
int C_VIEW::DrawRepeatPreview(int, int, int)
{
    return 0;
}
void C_VIEW::DrawGroupScaled(C_GROUP *, int) {}
void C_VIEW::DrawSplitPlane(int) {}
void C_VIEW::UpdateDimensionText() {}
void C_VIEW::DrawImageSplitPicture() {}
void DrawFaceBoxPreview(C_VIEW *) {}
void DrawLinePreview(C_VIEW *) {}
void DrawTextPlane(C_VIEW *) {}
void DrawBlockExtendPreview(C_VIEW *) {}
bool PointerOverMenuItem(uint32_t)
{
    return false;
}
void DrawStlCheckPreview() {}
