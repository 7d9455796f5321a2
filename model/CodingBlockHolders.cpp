/*
 * Implements the command-ring push, the coding-block editor's choice lists and its readability
 * check on the coding-block file.
 */
#include "model/CodingBlockHolders.h"

#include <QFile>
#include <QMutexLocker>

bool PushCommandRing(STCMDRING *ring, float time, const QString &text, const QString &sender)
{
    QMutexLocker lock(&ring->m_lock);
    // One slot always stays unused so that a full ring differs from an empty one, so at most
    // kCmdRingSize - 1 entries are held. Example: head 99 and tail 0 give next 0, so the ring is
    // full.
    const int next = (ring->m_head + 1) % kCmdRingSize;
    if (next == ring->m_tail)
        return false;
    STCMDENTRY &e = ring->m_entry[ring->m_head];
    e.m_time = time;
    e.m_text = text;
    e.m_sender = sender;
    ring->m_head = next;
    return true;
}

void CODING_BLOCK::ClearComboItems(const QString &listName)
{
    // operator[] creates an empty list under a name that is not there yet.
    m_comboLists[listName].clear();
}

void CODING_BLOCK::AddComboItem(const QString &listName, const QString &text, int)
{
    m_comboLists[listName].append(text);
}

bool CODING_BLOCK::LoadCodingBlocks(QString *result, const QString &path)
{
    QFile f(path);
    // Only opening the file is tested; its contents are not read.
    const bool ok = f.open(QIODevice::ReadOnly);
    if (result)
        *result = ok ? QStringLiteral("OK:")
                     : QString::fromUtf8("ER:Cannot read the coding block file.|코딩 블록 파일을 "
                                         "읽을 수 없습니다.|无法读取编码块文件。|コーディング"
                                         "ブロックファイルを読めません。");
    return ok;
}
