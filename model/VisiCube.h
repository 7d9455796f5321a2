#pragma once
// The visible-cube table: per group the indices of its cubes that show at least one face.
// Group lists are packed from the bottom of one int array; the ungrouped list sits at the top.

#include <QList>
#include <cstdint>

struct STGROUPTBL {
    int m_groupID = -1;
    int m_cubeBgn = 0;
    int m_nofCubes = 0;
    int *m_pVisiCubes = nullptr;
};

struct STVISICUBE {
    int m_capacity = 0;
    int m_nofGroupCubes = 0;
    int m_nofUnGroupCubes = 0;
    STGROUPTBL *m_unGroup = nullptr;
    int *m_table = nullptr;
    QList<STGROUPTBL *> m_groupTbl;

    ~STVISICUBE();

    // Allocates the index array (capacity entries, all -1). False when it cannot.
    bool Init(int capacity);
    // Gives the group a list of n entries (the ungrouped list always ends at the top of the
    // table). Points the group's m_visiCubeList / m_nofVisiCubes at it. Null when the free
    // middle of the table cannot hold n entries.
    STGROUPTBL *AllocGroupList(int groupID, int n);
    STGROUPTBL *FindGroupTbl(int groupID) const;
    int IndexOfGroup(int groupID) const;
    bool IsLastGroup(int groupID) const;
    // Moves the group's list behind all others. Answers false (nothing moved) when the free
    // middle cannot hold one copy of the list.
    bool MoveGroupToEnd(int groupID);
    // Drops the group's list and closes the gap.
    void RemoveGroup(int groupID);
    // Empties the table (both counts 0, entries 0, lists destroyed).
    void Reset();

private:
    void Repoint(STGROUPTBL *t, int begin);
};
