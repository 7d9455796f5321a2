// Feeds arbitrary bytes to the .lego board reader's text level and places every brick it
// accepts.
#include "model/files/LegoBoardFormat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LegoBoardContent content;
    if (!ParseLegoBoardFile(QByteArray(reinterpret_cast<const char *>(data), int(size)), &content))
        return 0;
    for (const STBOARDBRICK &b : content.m_bricks) {
        BoardBrickCells cells;
        BoardBrickIsValid(b, content.m_offX, content.m_offY, 20, &cells);
    }
    return 0;
}
