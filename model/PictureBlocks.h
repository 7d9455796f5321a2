#pragma once
// The picture split's geometry shared by the renderer and the block builder
// (C_DATA::CreateImageSplitBlocks, model/PictureBlocks.cpp).

#include "model/Records.h"

#include <cstdint>

class QImage;

// Puts a crop rectangle of a picture in order and inside it. size: the picture's width and
// height in pixels; crop: x0, x1, y0, y1 in pixels (y counted from the bottom). Changes crop
// so that x0 <= x1 and y0 <= y1, all within 0 .. width and 0 .. height; a crop that was
// dragged past the picture ends at its edge.
void OrderAndClampCrop(const int size[2], int crop[4]);

// One block per pixel of cells (32 bits a pixel): row i counted from the picture's bottom and
// column j become the block at ((j - width / 2), (i - height / 2)) blocks on the floor, in the
// pixel's colour, owned by groupId; out takes width x height records in that order.
void WritePictureBlocks(const QImage &cells, int16_t groupId, STCUBE *out);
