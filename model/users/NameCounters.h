#pragma once
// The per-kind counters of the unique names. Group names of the workspace and group-node names
// of the models advance the same counters for kinds 0 to 10, so both sequences interleave.
//
//   kinds 0, -1, 1, 2   one shared counter (S_GROUP / GROUP, CUBE, BLOCK)
//   kinds 3 .. 10       one counter each
//   kinds 13 and 15     one shared counter
//   kind 14             its own
//   any other kind      the group names' "ERR_%1" counter
// The node names' "ERR_%1" counter is separate (NodeErrorNameCounter).

// The counter of a name kind (the group names' counter, GroupNameCounter); the caller reads
// it and then raises it.
int &NameCounterForKind(int kind);
int &NodeErrorNameCounter();
// Sets every counter back to 0 (tests).
void ResetNameCounters();
