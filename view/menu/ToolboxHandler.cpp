// The toolbox: twelve tool buttons whose sub-entries carry the letters A ... L as event ids.
// A release on a tool's button starts its job (or, on the current tool, applies or leaves
// it); Mold acts while its button is held. ShowJobPanels places the property panels under
// the toolbox; SetToolboxButtonState highlights one button.

#include "view/menu/MenuHandlers.h"

#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/edits/EditHost.h"
#include "view/C_VIEW.h"
#include "view/ViewHost.h"
#include "view/menu/MenuTables.h"
#include "view/scene/SceneGlobals.h"

// The letter of the last toolbox button pressed (kind 1), or -1 before any press. The release
// compares it with the released letter to end a Mold press that was let go over another button.
int32_t g_pressedToolboxLetter = -1;

// Tool index (letter - 'A') to its button.
const int32_t g_toolboxButtonIds[12] = {MENU_MOVE, MENU_RESIZE, MENU_ROTATE, MENU_REPEAT,
                                        MENU_FLIP, MENU_SPLIT,  MENU_GROUP,  MENU_UNGROUP,
                                        MENU_COPY, MENU_DELETE, MENU_COLOR,  MENU_MOLD};

// A null item hides the panels. Otherwise they go 7 pixels right of and 72 below the toolbox's x,
// y; nothing happens when no toolbox item exists.
void ShowJobPanels(STMENUITEM *item, int layout)
{
    ViewHost *host = GetViewHost();
    if (!item) {
        host->ShowJobPanels(false, 0, 0, layout);
        return;
    }
    STMENUITEM *toolbox = FindMenuItem(MENU_MODELING_JOB);
    if (!toolbox) {
        return;
    }
    host->ShowJobPanels(true, int(toolbox->x + 7), int(toolbox->y + 72), layout);
    if (g_pView) {
        g_pView->UpdateDimensionText();
    }
    // With layout 2, a selected group and no model following the pointer, that group becomes the
    // only selection and the job sliders are refreshed.
    if (layout == 2 && g_pCtrl && g_pData && g_pCtrl->m_selectedGroupID >= 0 && g_pView &&
        g_pView->m_pCursorGroupList.isEmpty()) {
        g_pData->m_selectedGroupIDList = {g_pCtrl->m_selectedGroupID};
        g_pView->UpdateJobSliders();
    }
}

void PlacePaletteUnderToolbox(const STMENUITEM *toolbox)
{
    if (!toolbox) {
        return;
    }
    // Puts the palette just below the toolbox's drawn height. With x 20, y 40, texHeight 100 and
    // scale 0.8, it goes to (23, int(80 + 40) + 1 = 121).
    GetViewHost()->MovePalette(int(toolbox->x) + 3,
                               int(toolbox->texHeight * toolbox->scale + toolbox->y) + 1);
}

STMENUITEM *C_VIEW::SetToolboxButtonState(int32_t id)
{
    // Cached across calls and rebuilt when it is empty or when its first item is no longer in
    // g_menuItems, as after a reload. Buttons missing from the menu are left out.
    static QList<STMENUITEM *> buttons;
    if (buttons.isEmpty() || !g_menuItems.contains(buttons.first())) {
        buttons.clear();
        for (int32_t b : g_toolboxButtonIds) {
            if (STMENUITEM *item = FindMenuItem(b)) {
                buttons.append(item);
            }
        }
    }
    for (STMENUITEM *b : buttons) {
        b->state = b->id == id ? 1 : 0;
    }
    // Mold is unhighlighted even when id is MENU_MOLD, so this call never leaves Mold lit. It
    // answers the Mold item, or null when there is none.
    STMENUITEM *mold = FindMenuItem(MENU_MOLD);
    if (mold) {
        mold->state = 0;
    }
    return mold;
}

void C_VIEW::EndMoldPress()
{
    if (STMENUITEM *mold = FindMenuItem(MENU_MOLD)) {
        mold->state = 0;
    }
    // 11 is Mold's tool index ('L' - 'A'), the value ModelingButtonHandler compares a released
    // letter's index with.
    m_idCurrModelingJob = 11;
    if (g_pCtrl) {
        g_pCtrl->SetCurrentJob(0);
    }
}

namespace {

C_CTRL &Ctrl()
{
    return *g_pCtrl;
}

void SetJob(int job)
{
    Ctrl().SetCurrentJob(job);
}

void Finish()
{
    GetViewHost()->FinishCurrentJob();
}

// Lets a second click on the tool whose job is already running act on that job instead of
// finishing it. For example, FinishUnless(6) does nothing while job 6 runs.
void FinishUnless(int job)
{
    if (Ctrl().m_currentJob != job) {
        Finish();
    }
}

// Drops the model that follows the pointer (its groups deleted).
void DropCursorGroups()
{
    C_VIEW &v = *g_pView;
    QList<C_GROUP *> groups = v.m_pCursorGroupList;
    if (groups.isEmpty() && v.m_pCursorGroup) {
        groups.append(v.m_pCursorGroup);
    }
    for (C_GROUP *g : groups) {
        if (gc_groupList.contains(g)) {
            g_pData->DeleteGroup(g->m_groupID, 0);
        }
    }
    v.m_pCursorGroupList.clear();
    v.m_cursorGroupOffsets.clear();
    v.m_pCursorGroup = nullptr;
}

void MoldPress(STMENUITEM *toolbox)
{
    C_VIEW &v = *g_pView;
    // Pressing Mold while job 3 has a model following the pointer drops that model and returns to
    // job 0 instead of starting Mold.
    if (Ctrl().m_currentJob == 3 && v.m_pCursorGroup) {
        DropCursorGroups();
        Ctrl().ReleaseToolbox();
        SetJob(0);
        return;
    }
    const QString scaleName = g_editHost->JobState()->m_scaleSourceName;
    if (Ctrl().m_currentJob == 5) {
        Finish();
        g_pData->SelectGroup(g_pData->FindGroupIdByName(scaleName), false);
    }
    ShowJobPanels(toolbox, 2);
    toolbox->state = 0;
    v.m_idCurrModelingJob = 0;
    if (STMENUITEM *mold = FindMenuItem(MENU_MOLD)) {
        mold->state = 1;
    }
    SetJob(13);
    const int id = Ctrl().m_selectedGroupID;
    C_GROUP *carver = g_pData->FindGroupById(id);
    if (id < 0 || !carver) {
        return;
    }
    const QString name = carver->m_groupName;
    g_pData->SubtractGroupFromOthers(id);
    // After SubtractGroupFromOthers, the carver is found again by the name saved before the call,
    // not by its id. Its move offsets are zeroed, it is marked dirty and one undo step is pushed.
    if (C_GROUP *g = g_pData->FindGroupByName(name)) {
        g->m_moveOffsetX = g->m_moveOffsetY = g->m_moveOffsetZ = 0;
        g_pData->MarkOnlyGroupDirty(-1);
        g_pData->MarkGroupDirty(g->m_groupID);
        g_pData->PushUndo(1, 58);
    }
}

void ScaleRelease(bool current)
{
    C_VIEW &v = *g_pView;
    STEDITJOBSTATE *s = g_editHost->JobState();
    // A second click on Resize during job 5 applies the scale and stops there.
    if (Ctrl().m_currentJob == 5 && current) {
        g_pData->ApplyGroupScale();
        return;
    }
    // Coming from another job: the zoom level becomes 2, any model following the pointer is
    // dropped along with the selection, and the selected group's name (or an empty name) becomes
    // the scale source.
    if (Ctrl().m_currentJob != 5) {
        Ctrl().m_zoomLevel = 2;
        if (!v.m_pCursorGroupList.isEmpty()) {
            DropCursorGroups();
            g_pData->m_selectedGroupIDList.clear();
            Ctrl().m_selectedGroupID = -1;
        }
        const C_GROUP *sel = g_pData->FindGroupById(Ctrl().m_selectedGroupID);
        s->m_scaleSourceName = sel ? sel->m_groupName : QString();
        Finish();
        g_pData->SelectGroup(g_pData->FindGroupIdByName(s->m_scaleSourceName), false);
    }
    // Resize counted as current while another job ran: that job has been finished and scaling is
    // not restarted.
    if (current) {
        return;
    }
    v.LayoutMenuItem(FindMenuItem(MENU_ZOOM_1_3));
    SetJob(5);
    g_pData->SelectGroup(g_pData->FindGroupIdByName(s->m_scaleSourceName), false);
    if (Ctrl().m_selectedGroupID >= 0) {
        Ctrl().m_scaleGroupID = Ctrl().m_selectedGroupID;
        if (!g_pData->BeginScaleGroup()) {
            Ctrl().CancelJobAndResetTools();
        }
    }
    g_pData->SelectGroup(g_pData->FindGroupIdByName(s->m_scaleSourceName), false);
}

// Copy and Delete from the command executor act at once on the first selected group.
bool ImmediateCopyOrDelete(int letter)
{
    // Acts only in job 0 or 2 with a non-empty selection; otherwise it answers false and the
    // normal tool path runs. With the selection [7, 9], Delete removes group 7 only.
    if ((Ctrl().m_currentJob != 0 && Ctrl().m_currentJob != 2) || g_pData->m_selectedGroupIDList.isEmpty()) {
        return false;
    }
    const int id = g_pData->m_selectedGroupIDList.first();
    if (letter == 'I') {
        Ctrl().m_selectMode = 1;
        Ctrl().CopyGroup(-1);
    } else {
        g_pData->DeleteGroup(id, 0);
        g_pData->MarkOnlyGroupDirty(id);
        g_pData->PushUndo(1, 53);
        SetJob(0);
    }
    return true;
}

// The release of a tool's button (kind 3): answers the button to highlight, -1 for none,
// and may change c (the tool index) for the immediate Copy and Delete.
int32_t ToolRelease(int letter, bool current, int *c, STMENUSUBITEM *sub)
{
    C_VIEW &v = *g_pView;
    switch (letter) {
    case 'A':
        FinishUnless(2);
        SetJob(0);
        return MENU_MOVE;
    case 'B':
        ScaleRelease(current);
        return MENU_RESIZE;
    case 'C':
        FinishUnless(6);
        current ? g_pData->ReturnToDefaultJob() : g_pData->BeginRotate90Job();
        return MENU_ROTATE;
    case 'D':
        FinishUnless(4);
        Ctrl().StartOrFinishRepeat(!current);
        return MENU_REPEAT;
    case 'E':
        FinishUnless(8);
        current ? g_pData->ReturnToDefaultJob() : g_pData->BeginMirrorJob();
        return MENU_FLIP;
    case 'F':
        FinishUnless(17);
        current ? v.EndSplitJob() : v.BeginSplitJob();
        return MENU_SPLIT;
    case 'G':
        FinishUnless(9);
        if (current) {
            const int id = g_pData->GroupSelection();
            if (id >= 0) {
                g_pData->SelectGroup(id, false);
            }
            SetJob(0);
        } else {
            g_pData->BeginGroupJob();
            g_pData->m_selectedGroupIDList.clear();
        }
        return MENU_GROUP;
    case 'H':
        FinishUnless(10);
        if (current) {
            g_pData->UngroupSelectedGroup();
            SetJob(0);
        } else {
            g_pData->BeginUngroupJob();
        }
        return MENU_UNGROUP;
    case 'I':
    case 'J':
        // Only a call without a sub-entry can take the immediate path. When it acts, c becomes 0
        // and no button is highlighted.
        if (!sub && ImmediateCopyOrDelete(letter)) {
            *c = 0;
            return -1;
        }
        FinishUnless(letter == 'I' ? 15 : 12);
        if (letter == 'I') {
            current ? g_pData->CopySelectionToNewGroup(g_pData->FindGroupById(Ctrl().m_selectedGroupID))
                    : g_pData->BeginCopyJob();
            return MENU_COPY;
        }
        if (current) {
            // The second click removes what the job gathered and ends it.
            Ctrl().DeleteSelectedBlocks(false);
            SetJob(0);
        } else {
            Ctrl().BeginDeleteJob();
        }
        return MENU_DELETE;
    case 'K':
        if (Ctrl().m_currentJob != 11) {
            if (C_GROUP *u = g_pData->GetUngroup()) {
                u->m_pTempVisiCubeList.clear();
            }
            Finish();
        }
        current ? g_pData->PaintSelectionAndEndJob() : g_pData->ResetCtrlDragState();
        return MENU_COLOR;
    case 'L':
        if (STMENUITEM *mold = FindMenuItem(MENU_MOLD)) {
            mold->state = 0;
        }
        v.m_idCurrModelingJob = 11;
        SetJob(0);
        return MENU_MOLD;
    default:
        return -1;
    }
}

} // namespace

void ModelingButtonHandler(STMENUSUBITEM *sub, int, int, int eventId, int kind)
{
    STMENUITEM *toolbox = FindMenuItem(MENU_MODELING_JOB);
    // Events outside the twelve letters (a hand-edited menu file) name no tool.
    if (!toolbox || !g_pCtrl || !g_pView || !g_pData || eventId < 'A' || eventId > 'L') {
        return;
    }
    const int letter = eventId;
    C_VIEW &v = *g_pView;
    // Kind 1 is the press. It records the letter, finishes a keyboard move in progress, clears the
    // panel's axis mark and acts at once only for Mold. Kinds other than 1 and 3 are ignored.
    if (kind == 1) {
        g_pressedToolboxLetter = letter;
        if (g_moveByKeyOn == 1) {
            Finish();
        }
        // No axis stays marked on the panel across a tool change.
        GetViewHost()->SelectJobPanelAxis(-1);
        if (letter == 'L') {
            MoldPress(toolbox);
        }
        return;
    }
    if (kind != 3) {
        return;
    }
    // The tool index runs from 0 to 11; 'D' gives 3. The release is on the current tool when 3
    // equals m_idCurrModelingJob.
    int c = letter - 'A';
    // A Mold press released over another button ends the Mold highlight and resets the current
    // tool before that button is handled.
    if (g_pressedToolboxLetter == 'L' && letter != 'L') {
        STMENUITEM *mold = FindMenuItem(MENU_MOLD);
        ShowJobPanels(mold ? mold->parent : nullptr, 2);
        if (mold) {
            mold->state = 0;
        }
        v.m_idCurrModelingJob = 0;
    }
    const bool current = c == v.m_idCurrModelingJob;
    const int32_t d = ToolRelease(letter, current, &c, sub);
    // A new tool becomes current and the sliders refresh. A second click on the current tool,
    // other than index 0, shows the panels for the toolbox's parent and resets the current tool to
    // 0. For example, clicking 'D' twice gives 3, then 0.
    if (c != v.m_idCurrModelingJob) {
        v.m_idCurrModelingJob = c;
        v.UpdateJobSliders();
    } else if (c > 0) {
        ShowJobPanels(toolbox->parent, 2);
        toolbox->state = 0;
        v.m_idCurrModelingJob = 0;
    }
    v.SetToolboxButtonState(d);
    g_pCtrl->m_prevSelectMode = g_pCtrl->m_selectMode;
}
