#pragma once
// The command ring of a user or a model: 100 entries, head and tail, guarded by a mutex.
// The coding panel's command threads would take entries out; the program has no coding panel,
// so the ring only collects what is posted.

#include <QMutex>
#include <QString>

constexpr int kCommandRingSize = 100;

struct STCMDENTRY {
    float m_time = 0.0f;
    QString m_sender;
    QString m_text;
};

struct STCMDRING {
    STCMDENTRY m_entry[kCommandRingSize];
    int m_head = 0;
    int m_tail = 0;
    QMutex m_mutex;
};

// Stores the entry at the head under the ring's mutex; a full ring (head + 1 == tail, so at
// most 99 waiting entries) drops the new entry. Answers whether it was stored.
bool PushCommandRing(STCMDRING &ring, float time, const QString &text, const QString &sender);
// Number of entries waiting.
int CommandRingCount(STCMDRING &ring);
