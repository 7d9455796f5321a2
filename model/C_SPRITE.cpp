/*
 * Builds sprites and their models. A model's constructor sets its centre range to the workspace
 * box and adds itself to its sprite's list: x and y run over half the half-extent each way, and z
 * runs from 0 to the height. The sprite deletes its models and its coding block.
 */
#include "model/C_SPRITE.h"

#include "model/ModelGlobals.h"

C_SPRITEMODEL::C_SPRITEMODEL(C_SPRITE *owner) : m_owner(owner)
{
    m_rangeMin[0] = -(g_workspaceHalfX / 2);
    m_rangeMin[1] = -(g_workspaceHalfY / 2);
    m_rangeMin[2] = 0;
    m_rangeMax[0] = g_workspaceHalfX / 2;
    m_rangeMax[1] = g_workspaceHalfY / 2;
    m_rangeMax[2] = g_workspaceHeight;
    if (owner)
        owner->m_models.append(this);
}

C_SPRITE::C_SPRITE(C_DATA *owner, const QString &name) : m_name(name), m_owner(owner) {}

C_SPRITE::~C_SPRITE()
{
    qDeleteAll(m_models);
    delete m_codingBlock;
}

C_SPRITEMODEL *C_SPRITE::SelectModel(const QString &baseName)
{
    m_currentModelName = baseName;
    for (C_SPRITEMODEL *m : m_models)
        if (m->m_fileBaseName == baseName) {
            m_currentModel = m;
            return m;
        }
    return nullptr;
}
