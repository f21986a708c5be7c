#pragma once
// The current group from Jw_cad 10's group cells, which say it only by the one drawn pushed in.
// The cells are asked without waiting (cell_read.h) while the cursor is on or near a bar: by
// every timer poll, by any other look (a move, a sample) that finds no read sent since the last
// poll, and by the first look that finds the cursor on another layer cell. A read that cannot
// start because one is in flight starts as soon as that one is done.
//
// Which read may name the group for a layer cell: the last one whose answers all came within
// their deadline, and only while
//   1. it was sent after the cursor came onto that cell (a group changed meanwhile, by a click
//      on the group bar, a key or a command, is drawn before the question is handled);
//   2. no read sent after it has run past its deadline, nor answered one of its cells otherwise
//      (Jw_cad has drawn a change: nothing until the whole new read is in);
//   3. it was sent less than two polls ago: at most one poll behind the poll's own read.
// Otherwise the layer cells show nothing until a read that qualifies is in.
#include <cstdint>
#include <optional>

#include "tracking/kept_bars.h"

// The read that names the group for the layer cell under the cursor now; null when none does.
// Its result may still be other than `one` (none or two pushed): then the group is unknown.
const GroupCellRead* groupCellReadInForce();
// Why no read names the group, worth a log line: the read that failed (its result), or
// noAnswer for one past its deadline; nothing while the answers of a new read are awaited.
std::optional<GroupCellRead::Result> groupCellFailure();
// Each hit test: the layer cell under the cursor, -1 for none. Another cell wants a read sent
// from now on.
void noteLayerCell(int cell);
// After a look's hit test, with Jw_cad in front: starts a read of the kept group bar's cells when
// one is due, the cursor on or near a bar (`cursorNear`) and the bar's caption naming no group.
// `timerPoll` for the 250 ms poll. True when a read finished at once (the answers came inside
// the asking): the caller hit-tests again.
bool askGroupCells(bool cursorNear, bool timerPoll);
// Forgets the reads (a walk may have kept other cells), as at program start; a read in flight
// still holds back the next one until its answers are in or its cells are gone.
void forgetGroupCells();
