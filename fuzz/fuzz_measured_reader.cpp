// libFuzzer target for the reader of measurement files. The input is the whole file. The
// scan must end normally or with a PlatformError whose message is valid UTF-8; a scan must
// keep its bounds (preview rows, columns, one role a column). Every reading of it, with the
// suggested columns and with a Hall coefficient in column 1 and an uncertainty in column 2,
// must end normally or with a PlatformError, give only points of finite values with
// T > 0 K, a density > 0 and an uncertainty >= 0, and keep at most ProblemLimit problems,
// each naming its line. Anything else, or a sanitizer report, is a finding.

#include "FuzzSupport.h"
#include "files/measured/MeasuredDataFile.h"
#include "base/Errors.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

using namespace fermisim;
using fermisim::fuzz::Require;

namespace {

bool IsValidUtf8(std::string_view text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !utf8.hasError();
}

bool NamesItsLine(std::string_view problem)
{
    constexpr std::string_view LineWord = " 行目: ";
    const std::size_t digits = problem.find_first_not_of("0123456789");
    return digits > 0 && digits != std::string_view::npos && problem.substr(digits).starts_with(LineWord);
}

void CheckReading(const MeasuredFileScan& scan, const MeasuredColumns& columns)
{
    try {
        const MeasuredReading reading = ReadMeasuredSeries(scan, columns);
        Require(reading.series.size() == 1 && !reading.series[0].points.empty());
        for (const MeasuredPoint& point : reading.series[0].points) {
            Require(std::isfinite(point.temperature) && point.temperature > 0);
            Require(std::isfinite(point.density) && point.density > 0);
            Require(std::isfinite(point.uncertainty) && point.uncertainty >= 0);
        }
        Require(reading.problems.size() <= ProblemLimit && reading.problemCount >= reading.problems.size());
        for (const std::string& problem : reading.problems)
            Require(IsValidUtf8(problem) && NamesItsLine(problem));
    } catch (const PlatformError& error) {
        Require(IsValidUtf8(error.what()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    MeasuredFileScan scan;
    try {
        scan = ScanMeasuredBytes("fuzz.txt", bytes);
    } catch (const PlatformError& error) {
        Require(IsValidUtf8(error.what()));
        return 0;
    }
    Require(scan.preview.size() <= PreviewRowLimit);
    Require(scan.columnCount >= 1 && scan.columnCount <= ColumnLimit && scan.roles.size() == scan.columnCount);
    for (const std::string& cell : scan.header)
        Require(IsValidUtf8(cell));

    CheckReading(scan, ColumnsFromRoles(scan.roles));
    CheckReading(scan, MeasuredColumns{0, 1, MeasuredQuantity::HallCoefficient, 2, 1.18});
    return 0;
}
