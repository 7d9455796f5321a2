// Feeds arbitrary bytes to the STL import: head kinds, lengths, numbers, the grid limits, and
// for a file that fills cells the group made in the model.
#include "FuzzModel.h"
#include "io/StlImportGroup.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    C_DATA *model = fuzz::EmptyModel();
    // A small grid bound keeps every input quick; the axis bound is the program's.
    stlimport::Limits limits;
    limits.maxGridCells = 1 << 20;
    ImportStlBytes(model, data, int64_t(size), QStringLiteral("fuzz"), limits);
    return 0;
}
