#pragma once

namespace fermisim {

struct BatchCommand;
struct BatchContext;

// run: the sweep of the start button over the given texts, the rows printed, and with
// --save the result set written as the save dialog would right after that run.
// Returns the exit status; a text the calculation refuses throws PlatformError with the
// message the user sees.
int RunCommand(const BatchCommand& command, const BatchContext& context);

} // namespace fermisim
