#pragma once
// Exit statuses of fermisim-batch.

namespace fermisim {

inline constexpr int ExitDone = 0;
// A text the calculation refused, a refused file number or result set, a failed save or
// output that could not be written; the message is on standard error.
inline constexpr int ExitRefused = 1;
inline constexpr int ExitWrongCommandLine = 2;

} // namespace fermisim
