#pragma once
// Exit statuses of fermisim-batch.

namespace fermisim {

inline constexpr int ExitDone = 0;
// A text the calculation refused, a refused file number or result set, a refused file of
// measurements, a failed save or output that could not be written; the message is on
// standard error.
inline constexpr int ExitRefused = 1;
inline constexpr int ExitWrongCommandLine = 2;
// fit: the measured points gave no fitted values (too few points in the temperature range,
// a refused start, no convergence, or no free parameter determined); the reason is on
// standard error, nothing on standard output.
inline constexpr int ExitFitNotConverged = 3;

} // namespace fermisim
