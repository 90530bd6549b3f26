#include "ui/SampleInput.h"

#include "ui/MainWindowView.h"
#include "files/resultset/ResultFiles.h"
#include "base/Errors.h"

namespace fermisim {

namespace {

void ReadBoxes(const MainWindowView& window, SampleParameters& sample)
{
    ReadSampleParameters(window.DopingModeIndex(), [&window](Box box) { return window.EditText(box); }, sample);
}

} // namespace

const SampleParameters& SampleInput::ReadForRun(const MainWindowView& window)
{
    ReadBoxes(window, sample_);
    return sample_;
}

std::optional<SampleParameters> SampleOfBoxes(const MainWindowView& window)
{
    SampleParameters sample;
    try {
        ReadBoxes(window, sample);
    } catch (const PlatformError&) {
        return std::nullopt;
    }
    return sample;
}

ResultHeader HeaderOfBoxes(const MainWindowView& window, const CarrierModel& model)
{
    ResultHeader header;
    for (const HeaderField& field : IdentificationFields)
        header.Text(field.box) = window.EditText(field.box);
    header.dopingMode = window.DopingModeIndex();
    for (const ImpurityBoxes& impurity : ImpurityBoxesOfMode(header.dopingMode)) {
        header.parameters.push_back(window.EditText(impurity.level));
        header.parameters.push_back(window.EditText(impurity.density));
    }
    header.conductionType = window.EditText(Box::ConductionType);
    header.model = model;
    return header;
}

void ShowIdentification(MainWindowView& window, const ResultHeader& header)
{
    for (const HeaderField& field : IdentificationFields)
        window.SetEditText(field.box, header.Text(field.box));
}

void ShowHeader(MainWindowView& window, const ResultHeader& header)
{
    ShowIdentification(window, header);
    window.SetDopingModeIndex(header.dopingMode);
    for (const auto& [box, parameter] : ParameterBoxTexts(header.dopingMode, header.parameters))
        window.SetEditText(box, parameter);
    window.SetEditText(Box::ConductionType, header.conductionType);
}

} // namespace fermisim
