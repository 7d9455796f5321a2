// What the scenes call of tools that are not built yet: the job face marker and flat group
// drawing, the Delete and Split previews, the image split picture and the
// STL checker's preview. Each draws nothing until its tool exists.

#include "view/C_VIEW.h"

void C_VIEW::HighlightJobFace(C_GROUP *, int) {}
void C_VIEW::DrawGroupFlat(C_GROUP *) {}
void C_VIEW::DrawDeletePreview(C_GROUP *) {}
void C_VIEW::DrawSplitPlane(int) {}
void C_VIEW::DrawImageSplitPicture() {}
void DrawStlCheckPreview() {}
