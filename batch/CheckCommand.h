#pragma once

namespace fermisim {

struct BatchCommand;
struct BatchContext;

// check: what stands on disk of result set N (its files, its commit journal, leftovers of
// interrupted saves) and, when asked, the interrupted commit finished or undone
// (--recover) or the journal set aside (--set-aside). Returns the exit status: done when
// the set is sound afterwards.
int CheckCommand(const BatchCommand& command, const BatchContext& context);

} // namespace fermisim
