#pragma once
// The block surface the colour atlas of the OBJ and FBX exports tints: the "CubeSurface"
// texture of the view that loaded it, scaled to the atlas's 128 x 128 B, G, R.

#include <QByteArray>

class qzResource;

// Takes the texture store that loaded the block textures (the "Main" view) and a texture
// name; answers io::SurfaceFromTexture of that texture's kept pixels, or a white surface
// when the store is null or has no such texture with pixels. Changes nothing.
QByteArray ExportSurfaceFrom(qzResource *store, const char *name = "CubeSurface");
