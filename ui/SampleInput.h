#pragma once
// Where the main window's boxes meet the values of the calculation and the result files:
// the sample a run takes, the header a save writes, a loaded header put back into the boxes.

#include "calc/CarrierModel.h"
#include "calc/SampleParameters.h"
#include "files/resultset/HeaderText.h"
#include "ui/SampleBoxes.h"

#include <string>
#include <vector>

namespace fermisim {

class MainWindowView;

// The sample of each run, kept from one run to the next.
class SampleInput {
public:
    // Reads the doping mode and then the boxes of that mode in their order, each text
    // converted as typed, the impurities the mode lacks set to zero. A text that does not
    // convert throws its conversion error; the boxes read before it stay in force for the
    // next run. Without a mode selected the previous run's parameters stay in force.
    const SampleParameters& ReadForRun(const MainWindowView& window);

private:
    SampleParameters sample_;
};

// The texts of the mode's parameter boxes in their order: level and density of each impurity.
std::vector<std::string> ParameterTextsOfBoxes(const MainWindowView& window, int mode);

// The header a save writes: the boxes' texts as they stand, the doping mode and the model
// of the rows saved.
ResultHeader HeaderOfBoxes(const MainWindowView& window, const CarrierModel& model);

// The box whose text a header line of this doping mode holds.
Box BoxOfHeaderField(const HeaderField& field, int mode);

// Puts a header read from a file into the boxes in its line order: the identification texts,
// the doping mode, the parameters of that mode and the conduction type.
void ShowHeader(MainWindowView& window, const ResultHeader& header);

// Only the identification texts of a header: all a header whose mode line is no number gives.
void ShowIdentification(MainWindowView& window, const ResultHeader& header);

} // namespace fermisim
