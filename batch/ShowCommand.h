#pragma once

namespace fermisim {

struct BatchCommand;
struct BatchContext;

// show: result set N read back as the load does and printed in run's form. Returns the
// exit status; a header value that is not a number throws PlatformError with its message.
int ShowCommand(const BatchCommand& command, const BatchContext& context);

} // namespace fermisim
