#include "win32/shell/wake_count.h"

namespace {

long count = 0;  // the user-interface thread's alone

}  // namespace

void countWakeUp() { ++count; }

long wakeUps() { return count; }
