/*
 * Looks up the named texture in the store and passes its pixels to io::SurfaceFromTexture, or null
 * and zero sizes when the store, texture or pixels are missing.
 */
#include "view/ExportSurface.h"

#include "io/ExportAtlas.h"
#include "view/qz/qzResource.h"

QByteArray ExportSurfaceFrom(qzResource *store, const char *name)
{
    const STTEXTURE *t = store ? store->FindTexture(name) : nullptr;
    if (!t || !t->valid || !t->pixels)
        return io::SurfaceFromTexture(nullptr, 0, 0, 0);
    return io::SurfaceFromTexture(t->pixels, t->width, t->height, t->bytesPerPixel);
}
