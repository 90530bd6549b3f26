#include "batch/ShowCommand.h"

#include "batch/BatchProgram.h"
#include "batch/CommandLine.h"
#include "batch/ExitStatus.h"
#include "batch/ResultReport.h"
#include "calc/Validity.h"
#include "files/resultset/FileNumber.h"
#include "files/csv/ResultCsv.h"
#include "files/resultset/ResultStore.h"

#include <exception>
#include <ostream>

namespace fermisim {

int ShowCommand(const BatchCommand& command, const BatchContext& context)
{
    // As the load dialog: an empty number is 0, and the text as typed names the set.
    const std::string number = LoadNumberText(command.fileNumber);
    if (const auto refusal = FileNumberRefusal(number, LoadNumberOutOfRange)) {
        context.err << *refusal << '\n';
        return ExitRefused;
    }
    if (const auto refusal = ResultSetRefusal(context.workingFolder, number)) {
        context.err << *refusal << '\n';
        return ExitRefused;
    }

    const LoadedSet set = ResultStore(context.workingFolder).LoadData(number);
    if (set.headerFault)
        std::rethrow_exception(set.headerFault);
    if (set.reading == HeaderReading::NotAHeader) {
        context.err << NotAHeaderWarning << '\n';
        return ExitRefused;
    }
    if (const std::string warning = set.Warning(); !warning.empty())
        context.err << warning << '\n';
    const auto csv = [&] {
        const std::vector<RowSpan> degenerate = DegenerateRows(set.rows, set.header.model);
        // Named without the model, as run names its rows.
        return NamedResult{ResultName(LoadedResultName(set.header.sampleName, number), {}, CarrierModel{}, degenerate),
                           set.rows, degenerate};
    };
    const bool printed = command.csv ? PrintCsv(csv(), context) : PrintResult(set.rows, set.header.conductionType, context);
    return printed ? ExitDone : ExitRefused;
}

} // namespace fermisim
