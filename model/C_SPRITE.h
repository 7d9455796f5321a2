#pragma once
// Sprites: the model's characters ("Me" is the local one) and the models each has opened.

#include "model/CodingBlockHolders.h"

#include <QList>
#include <QString>
#include <cstdint>

class C_DATA;
class C_SPRITE;

// One model of a sprite: a workspace file opened for it.
class C_SPRITEMODEL {
public:
    // Appends itself to the owner's model list.
    explicit C_SPRITEMODEL(C_SPRITE *owner);

    C_SPRITE *m_owner = nullptr;
    STCMDRING m_ring;
    // Root node's centre range: the workspace box.
    double m_rangeMin[3] = {};
    double m_rangeMax[3] = {};
    double m_angleMin[3] = {-180.0, -180.0, -180.0};
    double m_angleMax[3] = {180.0, 180.0, 180.0};
    double m_position[3] = {};
    double m_angle[3] = {};
    QString m_name;
    QString m_jntPath, m_cdbPath, m_cPath, m_cppPath;
    QString m_fileBaseName;
};

class C_SPRITE {
public:
    C_SPRITE(C_DATA *owner, const QString &name);
    ~C_SPRITE();
    C_SPRITE(const C_SPRITE &) = delete;
    C_SPRITE &operator=(const C_SPRITE &) = delete;

    QString m_name;
    uint32_t m_color = 0xFFD6AB74;
    int32_t m_state = 0;
    int16_t m_state16 = 0;
    uint8_t m_stateBytes[8] = {};
    QString m_secondName;
    C_DATA *m_owner = nullptr;
    QString m_currentModelName;
    QString m_spareName;
    STCMDRING m_ring;
    S_CODING_BLOCK *m_codingBlock = nullptr; // owned
    QList<C_SPRITEMODEL *> m_models;         // owned
    C_SPRITEMODEL *m_currentModel = nullptr;

    // Records the base name as the current model name; the first model with that file base
    // name becomes current and is answered; null (current model kept) when none has it.
    C_SPRITEMODEL *SelectModel(const QString &baseName);
};
