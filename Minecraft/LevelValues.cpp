// level.dat values: each reader walks from the root to its value with NbtFindTag.
#include "Minecraft/LevelValues.h"

#include "Minecraft/NbtStream.h"

namespace {

QString LevelDatPath(const QString &worldFolder)
{
    return worldFolder + QStringLiteral("/level.dat");
}

// Skips the root's type byte and name, then finds Data; answers 0 or LEVEL_NO_DATA.
int EnterData(NbtStream *s)
{
    // The root's type byte is read and discarded, then its name is skipped by its read length.
    // failed is checked once, after the search for Data.
    NbtReadByte(s);
    NbtSkip(s, NbtReadShort(s));
    if (s->failed || NbtFindTag(s, "Data") != NBT_COMPOUND)
        return LEVEL_NO_DATA;
    return 0;
}

// From the start of the file: Data, then the int named name.
int FindDataInt(NbtStream *s, const char *name, int32_t *value)
{
    // Rewinding lets each call search from the root again, so ReadSpawnPoint finds the three
    // values in any file order.
    if (!NbtRewind(s))
        return LEVEL_NO_DATA;
    const int r = EnterData(s);
    if (r != 0)
        return r;
    if (NbtFindTag(s, name) != NBT_INT)
        return LEVEL_NO_VALUE;
    // *value is written only after a read that did not fail, so a failure leaves it unchanged.
    const int32_t v = NbtReadInt(s);
    if (s->failed)
        return LEVEL_NO_VALUE;
    *value = v;
    return 0;
}

} // namespace

int ReadLevelVersion(const QString &worldFolder, int32_t *version)
{
    NbtStream s;
    const int open = OpenNbtFile(LevelDatPath(worldFolder), &s);
    if (open != 0)
        return open;
    const int r = FindDataInt(&s, "version", version);
    // The file is closed whatever FindDataInt answered.
    CloseNbtFile(&s);
    return r;
}

int ReadDataVersion(const QString &worldFolder, int32_t *dataVersion)
{
    NbtStream s;
    const int open = OpenNbtFile(LevelDatPath(worldFolder), &s);
    if (open != 0)
        return open;
    // The stream is fresh from OpenNbtFile, so there is no rewind; Id is looked up only after
    // Version was found.
    int r = EnterData(&s);
    if (r == 0 && NbtFindTag(&s, "Version") != NBT_COMPOUND)
        r = LEVEL_NO_VALUE;
    if (r == 0 && NbtFindTag(&s, "Id") != NBT_INT)
        r = LEVEL_NO_VERSION_ID;
    if (r == 0) {
        const int32_t v = NbtReadInt(&s);
        if (s.failed)
            r = LEVEL_NO_VERSION_ID;
        else
            *dataVersion = v;
    }
    CloseNbtFile(&s);
    return r;
}

int ReadSpawnPoint(const QString &worldFolder, int32_t *x, int32_t *y, int32_t *z)
{
    NbtStream s;
    const int open = OpenNbtFile(LevelDatPath(worldFolder), &s);
    if (open != 0)
        return open;
    // Stops at the first failure; values already found stay written.
    int r = FindDataInt(&s, "SpawnX", x);
    if (r == 0)
        r = FindDataInt(&s, "SpawnY", y);
    if (r == 0)
        r = FindDataInt(&s, "SpawnZ", z);
    CloseNbtFile(&s);
    return r;
}
