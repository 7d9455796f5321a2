/*
 * Builds and tears down the model's workspace. The constructor resets the workspace and makes sure
 * a sprite named "Me" exists. ResetWorkspace and the destructor take every group off gc_groupList
 * before destroying it through DestroyGroup, which tells the host first. ResetWorkspace then
 * resets the pools and adds the UNGROUP group with ID -1. The remaining methods pass sliders and
 * messages on to g_modelHost and manage the global sprite list.
 */
#include "model/C_DATA.h"

#include "model/C_SPRITE.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/StripFaces.h"
#include "model/VisiCube.h"

#include <algorithm>
#include <new>

// The '|'-separated language variants of one message, English first.
const char *const kMsgOutOfMemoryCubes =
    "Out of memory for cubes !|큐브에 필요한 메모리가 부족합니다. !|魔方所需的存储器不足。|"
    "キューブに必要なメモリが不足しています！";

C_DATA::C_DATA()
{
    ConstructFaceBox(&m_faceBox);
    // Passing false also clears the background picture.
    ResetWorkspace(false);
    m_firstPushOfRun = 1;
    m_restoreResult = 0;
    m_undoPtr = -1;
    m_nofUndo = 0;
    m_restoringAfterExport = 0;
    m_repeatState[0] = -1;
    m_repeatState[1] = m_repeatState[2] = m_repeatState[3] = 0;
    m_faceBoxFlag0 = 0;
    m_faceBoxFlag1 = 1;
    m_restoredKind = -1;
    // "Me" is created only when the global sprite list is empty, so a later model reuses the
    // sprites already there.
    if (g_spriteList.isEmpty() && !FindSpriteByName(QStringLiteral("Me"))) {
        C_SPRITE *me = new C_SPRITE(this, QStringLiteral("Me"));
        me->m_codingBlock = new S_CODING_BLOCK;
        g_spriteList.append(me);
    }
    m_thumbScratch = nullptr;
    m_thumbScratchSize = 0;
}

C_DATA::~C_DATA()
{
    // The groups die with the model that made them; the pools stay for the next model.
    const QList<C_GROUP *> old = gc_groupList;
    // The list is emptied before any group is destroyed, so nothing walking gc_groupList meets a
    // deleted group.
    gc_groupList.clear();
    for (C_GROUP *g : old)
        DestroyGroup(g);
    g_CUBE.DropAllRuns();
    g_CELL.DropAllRuns();
    g_STRIP.DropAllRuns();
    g_VISICUBE.Reset();
    delete[] m_thumbScratch;
    for (int d = 0; d < 6; ++d) {
        delete[] m_sliceCells[d];
        delete[] m_sliceMask[d];
    }
}

void C_DATA::DestroyGroup(C_GROUP *group)
{
    if (!group)
        return;
    // The host drops its references before the memory goes away.
    g_modelHost->ForgetGroup(group);
    delete group;
}

void C_DATA::ResetWorkspace(bool keepBackground)
{
    // Groups leave the list first, so that the pools' pointer clean-up below finds none
    // of them; every holder outside the model is told before a group is destroyed.
    const QList<C_GROUP *> old = gc_groupList;
    gc_groupList.clear();
    for (C_GROUP *g : old)
        DestroyGroup(g);

    g_CUBE.Reset(g_CUBE.m_capacity, g_CUBE.m_buff);
    g_CUBE.DropAllRuns();
    g_CELL.Clear();
    g_STRIP.Clear();
    g_VISICUBE.Reset();

    if (!g_visiScratch && g_maxNofVisiCubes > 0) {
        // The scratch is allocated once and without throwing; if it fails, its capacity stays 0.
        g_visiScratch = new (std::nothrow) int[size_t(g_maxNofVisiCubes)];
        g_visiScratchCapacity = g_visiScratch ? g_maxNofVisiCubes : 0;
    }
    g_nofVisibleCubes = 0;
    if (g_modelHost->HasController())
        g_modelHost->ClearPickedCube();

    C_GROUP *u = new C_GROUP;
    u->m_groupID = -1;
    u->m_groupName = QStringLiteral("UNGROUP");
    u->m_cubeTbl = g_CUBE.m_ungroup;
    u->m_cellTbl = g_CELL.m_ungroup;
    u->m_stripTbl = g_STRIP.m_ungroup;
    // The UNGROUP group is the first entry of the fresh list.
    gc_groupList.append(u);
    u->m_cubeTbl = g_CUBE.Alloc(0, -1);

    if (g_modelHost->HasController()) {
        g_modelHost->SetSelectedGroupID(-1);
        if (g_modelHost->CurrentJob() == 4)
            g_modelHost->ShowPaletteDialog(true);
    }
    m_selectedGroupIDList.clear();
    if (!keepBackground)
        g_modelHost->ClearBackgroundPicture();
    m_stripBuildMark = 0;
}

void C_DATA::DisplayMessageSlot(QString text)
{
    g_modelHost->ShowMessageBox(text, g_uiLanguage, 0, QString());
}

void C_DATA::DisableModelingJobControl(int kind)
{
    // Only kinds 0 to 2 reach the host; any other kind is ignored.
    if (kind >= 0 && kind <= 2)
        g_modelHost->DisableSlider(kind);
}

void C_DATA::SetModelingJobSlider(int axis, int value, int min, int max, int step, int page)
{
    // The value is clamped into min..max before it is forwarded; an axis outside 0..3 does
    // nothing.
    if (value < min)
        value = min;
    if (value > max)
        value = max;
    switch (axis) {
    case 0:
        g_modelHost->SetSliderX(value, min, max, step, page);
        break;
    case 1:
        g_modelHost->SetSliderY(value, min, max, step, page);
        break;
    case 2:
        g_modelHost->SetSliderZ(value, min, max, step, page);
        break;
    case 3:
        g_modelHost->SetSliderH(value, min, max, step, page);
        break;
    default:
        break;
    }
}

void C_DATA::SetPlaceSlider(int axis, int value, int min, int max, int step, int page)
{
    // The range is widened to include the value, so the clamp never moves it. For example, value
    // 150 with 0..100 is shown on 0..150.
    SetModelingJobSlider(axis, value, std::min(min, value), std::max(max, value), step, page);
}

bool C_DATA::AddSprite(const QString &name)
{
    // A duplicate name is refused and nothing is created.
    if (FindSpriteByName(name))
        return false;
    C_SPRITE *s = new C_SPRITE(this, name);
    s->m_codingBlock = new S_CODING_BLOCK;
    g_spriteList.append(s);
    return true;
}

C_SPRITE *C_DATA::FindSpriteByName(const QString &name) const
{
    for (C_SPRITE *s : g_spriteList)
        if (s->m_name == name)
            return s;
    return nullptr;
}

void C_DATA::SetCurrentSpriteModel(C_SPRITEMODEL *model)
{
    // A null model is ignored. "Me" switches by file base name only when such a sprite exists.
    if (!model)
        return;
    m_pCurrentModel = model;
    if (C_SPRITE *me = FindSpriteByName(QStringLiteral("Me")))
        me->SelectModel(model->m_fileBaseName);
}
