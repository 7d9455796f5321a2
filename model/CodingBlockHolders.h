#pragma once
// Holders of coding blocks and command rings that users, models and sprites carry.
// The coding panel that edits and runs the blocks is not part of this program: the
// holders keep only what their owners store in them, and their operations do the least
// their callers rely on.

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

class C_USER;
class MODEL;

// One entry of a command ring.
struct STCMDENTRY {
    float m_time = 0;
    QString m_sender;
    QString m_text;
};

constexpr int kCmdRingSize = 100;

// A ring of kCmdRingSize entries; empty when head == tail, full when head + 1 == tail.
struct STCMDRING {
    STCMDENTRY m_entry[kCmdRingSize];
    int m_head = 0;
    int m_tail = 0;
    QMutex m_lock;
};

// Stores (time, text, sender) at the ring's head under its lock; a full ring drops the new
// entry. Answers whether it was stored.
bool PushCommandRing(STCMDRING *ring, float time, const QString &text, const QString &sender);

// The coding block a sprite carries.
struct S_CODING_BLOCK {};

// The coding-block editor state of a user or a model.
class CODING_BLOCK : public QObject {
    Q_OBJECT
public:
    CODING_BLOCK() = default;

    C_USER *m_ownerUser = nullptr;
    MODEL *m_model = nullptr;
    uint8_t m_userFlag = 0;
    QList<void *> m_blocks;
    QList<void *> m_placed;
    QList<void *> m_templates;
    QMap<QString, QStringList> m_comboLists;

    // Empties the named choice list.
    void ClearComboItems(const QString &listName);
    // Appends the text to the named choice list.
    void AddComboItem(const QString &listName, const QString &text, int unused = 1);
    // Checks that the coding-block file can be read; result "OK:" or "ER:" (four languages).
    bool LoadCodingBlocks(QString *result, const QString &path);
    // Nothing to refresh while no blocks are placed.
    void UpdateGroupKindList(MODEL *) {}
    void RelinkComboLists() {}
};
