#include "ResultValues.h"

#include "files/resultset/ResultFiles.h"

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>

namespace fermisim::test {

ResultHeader DesignHeader(int mode)
{
    ResultHeader header;
    for (const Box box : {Box::SampleNumber, Box::SampleName, Box::Material, Box::Comment, Box::ConductionType})
        header.Text(box) = DesignText(box);
    header.dopingMode = mode;
    for (const HeaderField& field : ParameterFields(mode))
        header.parameters.push_back(DesignText(field.box));
    return header;
}

ResultHeader DesignHeader(int mode, const std::string& number)
{
    ResultHeader header = DesignHeader(mode);
    header.numberText = number;
    return header;
}

namespace {

// Where a box's text stands among the parameters of the mode; nullopt for a box that is not
// one of its parameters.
std::optional<std::size_t> ParameterIndex(int mode, Box box)
{
    const std::span<const HeaderField> fields = ParameterFields(mode);
    const auto field = std::ranges::find(fields, box, &HeaderField::box);
    if (field == fields.end())
        return std::nullopt;
    return static_cast<std::size_t>(field - fields.begin());
}

bool IsParameterBox(Box box)
{
    return BoxNumber(box) < BoxNumber(Box::ConductionType);
}

std::out_of_range NoPlace(const ResultHeader& header, Box box)
{
    return std::out_of_range("box " + std::to_string(BoxNumber(box)) + " has no place in a header of mode "
                             + std::to_string(header.dopingMode));
}

} // namespace

std::string& BoxText(ResultHeader& header, Box box)
{
    if (!IsParameterBox(box))
        return header.Text(box);
    const std::optional<std::size_t> index = ParameterIndex(header.dopingMode, box);
    if (!index)
        throw NoPlace(header, box);
    if (header.parameters.size() <= *index)
        header.parameters.resize(*index + 1);
    return header.parameters[*index];
}

const std::string& BoxText(const ResultHeader& header, Box box)
{
    if (!IsParameterBox(box))
        return header.Text(box);
    const std::optional<std::size_t> index = ParameterIndex(header.dopingMode, box);
    if (!index || header.parameters.size() <= *index)
        throw NoPlace(header, box);
    return header.parameters[*index];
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
