#include "io/StlImportGroup.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/edits/EditSupport.h"

#include <QFileInfo>

#include <climits>

namespace {

// A refused read in the user's language (box type 0); the statuses without a message tell
// nothing.
void TellRefused(stlimport::Status status)
{
    const QString message = stlimport::StatusMessage(status);
    if (!message.isEmpty())
        g_modelHost->ShowMessageBox(PickLanguage(message), g_uiLanguage, 0, QString());
}

// Tells the user about a refused read, publishes what was read and, for a read with blocks,
// makes the group. The group takes its room before a block is written: a full pool leaves
// no group behind ("Out of memory for cubes !" is shown by the room check).
bool AddImportedGroup(C_DATA *data, stlimport::Status status, const stlimport::ImportRecord &record,
                      const QString &name)
{
    using stlimport::Status;
    g_importedBlockCount = status == Status::Blocks ? record.filled : status == Status::Unsupported ? -1 : 0;
    if (status != Status::Blocks) {
        TellRefused(status);
        return false;
    }
    const int count = record.filled > INT_MAX ? INT_MAX : int(record.filled);
    C_GROUP *group = data->CreateGroupWithRoom(0, name, QString(), count);
    if (!group) {
        g_importedBlockCount = 0;
        return false;
    }
    stlimport::WriteImportedBlocks(stlimport::ProgramImportGrid(), record, g_blockRes,
                                   int16_t(group->m_groupID), group->Cubes());
    group->m_cubeTbl->m_count = group->m_cubeTbl->m_drawCount = int32_t(record.filled);
    // Scattered blocks each take a whole 8x8x8 block of the cell index: a file that would
    // overflow the cell pool is refused here rather than ending the program in the rebuild.
    if (!data->CellIndexFits({group})) {
        data->DiscardNewGroup(group->m_groupID);
        ShowOutOfMemoryForCubes();
        g_importedBlockCount = 0;
        return false;
    }
    data->RebuildGroup(group);
    // Drawn block by block until its strips are made again.
    group->m_renderStippedFace = 0;
    for (int i = 0; i < 6; ++i)
        g_modelExtent[i] = record.extent[i];
    for (int a = 0; a < 3; ++a)
        g_importGridSize[a] = record.blocks[a] + 1;
    data->ResetFaceBox(g_blockRes);
    data->ApplyBlockResAndGridOrigin(g_blockRes);
    return true;
}

} // namespace

bool C_DATA::ImportSTL(const QString &path)
{
    stlimport::ImportRecord record;
    const stlimport::Status status = stlimport::ReadStlFile(path, g_blockRes, stlimport::TakeArenaScratch(),
                                                            stlimport::ProgramImportGrid(), &record);
    if (status == stlimport::Status::Missing)
        return false;
    return AddImportedGroup(this, status, record, QFileInfo(path).completeBaseName());
}

bool StlFileReadable(const QString &path)
{
    const stlimport::Status status = stlimport::CheckStlFile(path, stlimport::ArenaScratchLimits());
    if (status == stlimport::Status::Blocks)
        return true;
    TellRefused(status);
    return false;
}

bool ImportStlBytes(C_DATA *data, const unsigned char *bytes, int64_t size, const QString &name,
                    const stlimport::Limits &limits)
{
    stlimport::ImportRecord record;
    const stlimport::Status status =
        stlimport::ReadStlBytes(bytes, size, g_blockRes, limits, stlimport::ProgramImportGrid(), &record);
    return AddImportedGroup(data, status, record, name);
}
