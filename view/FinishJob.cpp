// The end of the job in progress before another tool or command takes over.

#include "view/C_VIEW.h"

#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "view/menu/MenuHandlers.h"
#include "view/scene/SceneGlobals.h"

#include <algorithm>

void C_VIEW::FinishCurrentJob()
{
    C_CTRL *c = g_pCtrl;
    if (c && g_pData && c->m_currentJob == 0) {
        // The pending move of the selected group (the ungrouped group for -1) is written.
        if (C_GROUP *s = g_pData->FindGroupById(c->m_selectedGroupID)) {
            const int32_t o[3] = {s->m_moveOffsetX, s->m_moveOffsetY, s->m_moveOffsetZ};
            s->Translate(o);
            s->ClearMoveOffset();
            g_pData->TranslateGroupStrips(s, o);
            s->UpdateBounds();
        }
        std::fill(c->m_groupMoveOffset, c->m_groupMoveOffset + 3, 0);
        g_moveByKeyOn = 0;
    } else if (c && c->m_currentJob == 3) {
        // Every model carried at the pointer goes with its placement.
        c->CancelPendingCreation();
    } else if (c && c->m_currentJob == 24) {
        // A pasted copy still carried at the pointer was never placed: it goes, as Esc
        // would take it.
        c->FinishToolJob();
        c->ClearCreationMenuState();
    } else if (c) {
        // The tool jobs end as a second click on their toolbox button would.
        static const struct {
            int job;
            char letter;
        } tools[] = {{4, 'D'},  {5, 'B'},  {6, 'C'},  {8, 'E'},  {9, 'G'},
                     {10, 'H'}, {11, 'K'}, {12, 'J'}, {15, 'I'}, {17, 'F'}};
        for (const auto &t : tools) {
            if (t.job == c->m_currentJob) {
                ModelingButtonHandler(nullptr, 0, 0, t.letter, 3);
                break;
            }
        }
    }
    m_sliderStatus = -1;
}
