#include "batch/FitCommand.h"

#include "batch/BatchProgram.h"
#include "batch/CommandLine.h"
#include "batch/ExitStatus.h"
#include "batch/ResultReport.h"
#include "calc/SampleFit.h"
#include "calc/SampleParameters.h"
#include "files/measured/MeasuredDataFile.h"
#include "files/measured/MeasuredFileScan.h"
#include "base/Conversions.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace fermisim {

namespace {

// The series of the file's chosen columns; the rows that gave no point are reported on
// standard error.
MeasuredSeries ReadSeries(const FitOptions& fit, const BatchContext& context)
{
    const MeasuredFileScan scan = ScanMeasuredFile((context.workingFolder / fit.measuredFile).lexically_normal());
    MeasuredColumns columns = ColumnsFromRoles(scan.roles);
    columns.hallFactor = fit.hallFactor;
    const MeasuredReading reading = ReadMeasuredSeries(scan, columns);
    if (const std::string problems = ProblemsText(reading); !problems.empty())
        context.err << problems << '\n';
    return reading.series.front();
}

std::optional<TemperatureRange> RangeOf(const FitOptions& fit)
{
    if (!fit.fromK && !fit.toK)
        return std::nullopt;
    return TemperatureRange{fit.fromK.value_or(0), fit.toK.value_or(std::numeric_limits<double>::infinity())};
}

// A parameter the data do not fix has no value and no error: where the iterations stopped
// is no result.
std::string ParameterTable(const FitResult& result, int mode)
{
    std::string table = "parameter,value,standard error,unit\n";
    for (const FittedParameter& fitted : result.parameters) {
        const bool shown = fitted.Determined() && std::isfinite(fitted.standardError);
        table += std::string(FitParameterName(mode, fitted.parameter)) + ','
                 + (shown ? FormatGeneral(fitted.value) + ',' + FormatGeneral(fitted.standardError)
                          : std::string("undetermined,undetermined"))
                 + ',' + (IsLevel(fitted.parameter) ? "meV" : "cm^-3") + '\n';
    }
    return table;
}

std::string CauseText(const FittedParameter& fitted)
{
    switch (fitted.cause) {
    case UndeterminedCause::None:
        break;
    case UndeterminedCause::AtLowerBound:
        return "the fit ends at the lower end of its range";
    case UndeterminedCause::AtUpperBound:
        return "the fit ends at the upper end of its range";
    case UndeterminedCause::NoEffect:
        return "the points in the range do not change with it, or only together with another parameter";
    case UndeterminedCause::ErrorTooLarge:
        return IsLevel(fitted.parameter) ? "its standard error exceeds half its value"
                                         : "its standard error exceeds a factor e of its value";
    }
    return {};
}

// Why each undetermined parameter is so, and the points left out, on standard error.
void PrintNotes(const FitResult& result, int mode, const BatchContext& context)
{
    for (const MeasuredPoint& point : result.leftOut)
        context.err << "the point at " << FormatGeneral(point.temperature) << " K is left out: outside "
                    << FormatGeneral(ModelTemperatures.from) << " K to " << FormatGeneral(ModelTemperatures.to)
                    << " K, the temperatures the model is made for\n";
    for (const FittedParameter& fitted : result.parameters) {
        if (!fitted.Determined())
            context.err << FitParameterName(mode, fitted.parameter) << " undetermined: " << CauseText(fitted) << '\n';
    }
}

void PrintQuality(const FitResult& result, const BatchContext& context)
{
    context.err << "reduced chi-square: " << FormatGeneral(RoundScientific8(result.reducedChiSquare))
                << "  points: " << result.pointsUsed << "  iterations: " << result.iterations << "  "
                << (result.weighted ? "weighted by the uncertainties" : "unweighted") << '\n';
}

} // namespace

int FitCommand(const BatchCommand& command, const BatchContext& context)
{
    const FitOptions& fit = *command.fit;
    FitRequest request;
    request.start = SampleFromTexts(command.mode, command.texts);
    request.model = command.model;
    request.series = ReadSeries(fit, context);
    for (const FitParameter parameter : fit.free)
        request.free.push_back({parameter});
    request.range = RangeOf(fit);

    const FitResult result = FitSample(request);
    PrintNotes(result, command.mode, context);
    if (!result.converged) {
        context.err << "fermisim-batch: the fit gave no values: " << result.failure << '\n';
        return ExitFitNotConverged;
    }
    PrintQuality(result, context);
    return PrintText(ParameterTable(result, command.mode), context) ? ExitDone : ExitRefused;
}

} // namespace fermisim
