#pragma once
// Input locks that outlive their screen. A screen pauses input by switching the event
// dispatcher off and scheduling its own re-enable; when the screen is replaced before that
// re-enable runs, the re-enable would end with it and leave input off for good on a screen that
// does not switch input on at set-up. The scaffold hands such a pending re-enable over to here,
// so the lock still ends when it was due.

namespace app {

/// Switches input on after `seconds`, whatever screen runs then. A later hand-over keeps the
/// later of the two times.
void carryInputUnlock(double seconds);
/// Drops a carried re-enable (a screen switched input on itself).
void cancelCarriedInputUnlock();

}  // namespace app
