/*
 * Connects the main window's boxes to the run's sample parameters and to result headers. A run
 * reads the boxes of the selected doping mode through ParameterTextsOfBoxes into ReadSampleTexts.
 * A save builds a ResultHeader from the boxes' texts. A load puts a header back, with
 * BoxOfHeaderField mapping each header line to its box; level and density lines need the doping
 * mode to find their impurity's boxes.
 */
#include "ui/SampleInput.h"

#include "ui/MainWindowView.h"
#include "files/resultset/ResultFiles.h"

#include <algorithm>
#include <stdexcept>

namespace fermisim {

namespace {

void ReadBoxes(const MainWindowView& window, SampleParameters& sample)
{
    const int mode = window.DopingModeIndex();
    // The texts come in the mode's box order, level then density of each impurity.
    ReadSampleTexts(mode, ParameterTextsOfBoxes(window, mode), sample);
}

} // namespace

const SampleParameters& SampleInput::ReadForRun(const MainWindowView& window)
{
    // The member is returned, so the reference stays valid and changes at the next ReadForRun.
    ReadBoxes(window, sample_);
    return sample_;
}

std::vector<std::string> ParameterTextsOfBoxes(const MainWindowView& window, int mode)
{
    std::vector<std::string> texts;
    for (const ImpurityBoxes& impurity : ImpurityBoxesOfMode(mode)) {
        texts.push_back(window.EditText(impurity.level));
        texts.push_back(window.EditText(impurity.density));
    }
    return texts;
}

Box BoxOfHeaderField(const HeaderField& field, int mode)
{
    switch (field.line) {
    case HeaderLine::Number:
        return Box::SampleNumber;
    case HeaderLine::SampleName:
        return Box::SampleName;
    case HeaderLine::Material:
        return Box::Material;
    case HeaderLine::Comment:
        return Box::Comment;
    case HeaderLine::ConductionType:
        return Box::ConductionType;
    case HeaderLine::Level:
    case HeaderLine::Density:
        break;
    }
    // A level or density line is found by its impurity among the mode's boxes. An impurity the
    // mode lacks, such as Donor2 in mode 1, throws out_of_range; so does any mode outside 0..2,
    // since its span is empty.
    const std::span<const ImpurityBoxes> boxes = ImpurityBoxesOfMode(mode);
    const auto impurity = std::ranges::find(boxes, field.impurity, &ImpurityBoxes::impurity);
    if (impurity == boxes.end())
        throw std::out_of_range("no box of this impurity in doping mode " + std::to_string(mode));
    return field.line == HeaderLine::Level ? impurity->level : impurity->density;
}

ResultHeader HeaderOfBoxes(const MainWindowView& window, const CarrierModel& model)
{
    ResultHeader header;
    for (const HeaderField& field : IdentificationFields)
        header.Text(field.line) = window.EditText(BoxOfHeaderField(field, header.dopingMode));
    header.dopingMode = window.DopingModeIndex();
    // The parameters are saved in the same order that ParameterBoxTexts pairs them on load, so a
    // saved header comes back into the same boxes.
    header.parameters = ParameterTextsOfBoxes(window, header.dopingMode);
    header.conductionType = window.EditText(Box::ConductionType);
    header.model = model;
    return header;
}

void ShowIdentification(MainWindowView& window, const ResultHeader& header)
{
    for (const HeaderField& field : IdentificationFields)
        window.SetEditText(BoxOfHeaderField(field, header.dopingMode), header.Text(field.line));
}

void ShowHeader(MainWindowView& window, const ResultHeader& header)
{
    ShowIdentification(window, header);
    window.SetDopingModeIndex(header.dopingMode);
    // The texts are paired with the boxes of the header's own mode. Surplus texts are dropped, and
    // boxes without a text keep what they held.
    for (const auto& [box, parameter] : ParameterBoxTexts(header.dopingMode, header.parameters))
        window.SetEditText(box, parameter);
    window.SetEditText(Box::ConductionType, header.conductionType);
}

} // namespace fermisim
