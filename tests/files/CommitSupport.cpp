#include "CommitSupport.h"

#include "ResultValues.h"

#include "base/Errors.h"

#include <algorithm>

namespace fermisim::test {

namespace {

std::vector<ResultRow> RowsOf(double value)
{
    return UniformRows(value, value + 0.5, value * 1e15, value * 1e-3);
}

bool RowsHold(const std::vector<ResultRow>& rows, double value)
{
    const ResultRow expected = RowsOf(value).front();
    return rows.size() == SweepPointCount && std::ranges::all_of(rows, [&expected](const ResultRow& row) {
               return row.temperature == expected.temperature && row.inverseTemperature == expected.inverseTemperature
                   && row.fermiLevel == expected.fermiLevel && row.electronDensity == expected.electronDensity
                   && row.holeDensity == expected.holeDensity;
           });
}

} // namespace

void SaveSet(const std::filesystem::path& folder, const std::string& number, const SetContents& contents,
             ExistingSet existing)
{
    ResultHeader header = DesignHeader(contents.mode, number);
    header.sampleName = contents.sample;
    ResultStore(folder).SaveData(header, RowsOf(contents.rowValue), existing);
}

std::string LoadOutcome(const std::filesystem::path& folder, const std::string& number,
                        const std::vector<SetContents>& candidates)
{
    LoadedSet set;
    try {
        set = ResultStore(folder).LoadData(number);
        if (set.headerFault)
            std::rethrow_exception(set.headerFault);
    } catch (const PlatformError& error) {
        return std::string("load failed: ") + error.what();
    }
    if (set.reading == HeaderReading::NotAHeader)
        return "header refused";
    if (const std::string warning = set.Warning(); !warning.empty())
        return "warned: " + warning;
    for (const SetContents& candidate : candidates) {
        if (set.header.sampleName != candidate.sample)
            continue;
        if (set.header.dopingMode != candidate.mode)
            return "header of " + candidate.sample + " with another mode";
        if (!RowsHold(set.rows, candidate.rowValue))
            return "header of " + candidate.sample + " over other rows";
        return candidate.sample;
    }
    return "unknown sample '" + set.header.sampleName + "'";
}

} // namespace fermisim::test
