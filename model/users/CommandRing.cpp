/*
 * Adds entries at the head of a fixed ring under its mutex, leaving one slot empty so a full ring
 * can be told from an empty one; the count wraps, e.g. head 3 and tail 98 give 5.
 */
#include "model/users/CommandRing.h"

#include <QMutexLocker>

bool PushCommandRing(STCMDRING &ring, float time, const QString &text, const QString &sender)
{
    QMutexLocker lock(&ring.m_mutex);
    const int next = (ring.m_head + 1) % kCommandRingSize;
    if (next == ring.m_tail)
        return false;
    STCMDENTRY &e = ring.m_entry[ring.m_head];
    e.m_time = time;
    e.m_text = text;
    e.m_sender = sender;
    ring.m_head = next;
    return true;
}

int CommandRingCount(STCMDRING &ring)
{
    QMutexLocker lock(&ring.m_mutex);
    return (ring.m_head - ring.m_tail + kCommandRingSize) % kCommandRingSize;
}
