#include "ResultValues.h"

#include "files/resultset/ResultFiles.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace fermisim::test {

namespace {

// The level (meV) and density (cm^-3) texts of each impurity of modes 0, 1 and 2 in their order.
const std::vector<std::string> DesignParameters[3] = {
    {"39", "1e16"},
    {"39", "1e16", "45", "1e15"},
    {"39", "2e15", "100", "2e15", "45", "1e15", "100", "1e15"},
};

// Where the text of a level or density line stands among the parameters of the header's
// mode; out_of_range for an impurity the mode lacks.
std::size_t ParameterIndex(const ResultHeader& header, HeaderLine line, Impurity impurity)
{
    const std::span<const HeaderField> fields = ParameterFields(header.dopingMode);
    const auto field = std::ranges::find_if(
        fields, [&](const HeaderField& candidate) { return candidate.line == line && candidate.impurity == impurity; });
    if (field == fields.end())
        throw std::out_of_range("no such parameter line in a header of mode " + std::to_string(header.dopingMode));
    return static_cast<std::size_t>(field - fields.begin());
}

bool IsParameterLine(HeaderLine line)
{
    return line == HeaderLine::Level || line == HeaderLine::Density;
}

} // namespace

ResultHeader DesignHeader(int mode)
{
    return {.numberText = "0",
            .sampleName = "Si＿No０と呼ぶ",
            .material = "Si",
            .comment = "コメント：とりあえずの試料です",
            .dopingMode = mode,
            .parameters = mode >= 0 && mode <= 2 ? DesignParameters[mode] : std::vector<std::string>{},
            .conductionType = "不 明",
            .model = {}};
}

ResultHeader DesignHeader(int mode, const std::string& number)
{
    ResultHeader header = DesignHeader(mode);
    header.numberText = number;
    return header;
}

std::string& LineText(ResultHeader& header, HeaderLine line, Impurity impurity)
{
    if (!IsParameterLine(line))
        return header.Text(line);
    const std::size_t index = ParameterIndex(header, line, impurity);
    if (header.parameters.size() <= index)
        header.parameters.resize(index + 1);
    return header.parameters[index];
}

const std::string& LineText(const ResultHeader& header, HeaderLine line, Impurity impurity)
{
    if (!IsParameterLine(line))
        return header.Text(line);
    return header.parameters.at(ParameterIndex(header, line, impurity));
}

std::string HeaderInWords(const ResultHeader& header)
{
    std::string words = "No.'" + header.numberText + "' sample '" + header.sampleName + "' material '" + header.material
                      + "' comment '" + header.comment + "' mode " + std::to_string(header.dopingMode) + " [";
    for (std::size_t i = 0; i < header.parameters.size(); ++i)
        words += (i == 0 ? "'" : ", '") + header.parameters[i] + "'";
    return words + "] type '" + header.conductionType + "' model " + ModelDescription(header.model);
}

std::vector<ResultRow> UniformRows(double temperature, double fermiLevel, double electronDensity, double holeDensity,
                                   int count)
{
    return std::vector<ResultRow>(static_cast<std::size_t>(count),
                                  RowFromStoredValues(temperature, fermiLevel, electronDensity, holeDensity));
}

} // namespace fermisim::test
