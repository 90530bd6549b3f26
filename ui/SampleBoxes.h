#pragma once
// The nineteen texts of a sample as the main window's boxes hold them, named by what they
// hold. Their numbers 1..19 are the order in which the window lists them and the order of
// the parameter lines in a result file's header; the captions name a box in a message.

#include "calc/SampleParameters.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fermisim {

enum class Box {
    // One donor (doping mode 0): ionisation energy in meV, density in cm^-3.
    OneDonorLevel = 1,
    OneDonorDensity,
    // One donor and one acceptor (doping mode 1).
    PairDonorLevel,
    PairDonorDensity,
    PairAcceptorLevel,
    PairAcceptorDensity,
    // Two donors and two acceptors (doping mode 2).
    Donor1Level,
    Donor1Density,
    Donor2Level,
    Donor2Density,
    Acceptor1Level,
    Acceptor1Density,
    Acceptor2Level,
    Acceptor2Density,
    // The verdict of the 10 K point ("ｎ 型", "ｐ 型", "真 性", "不 明") and the sample.
    ConductionType,
    SampleName,
    SampleNumber,
    Comment,
    Material,
};

inline constexpr int BoxCount = 19;

constexpr int BoxNumber(Box box)
{
    return static_cast<int>(box);
}

// Every box, in number order.
constexpr std::array<Box, BoxCount> AllBoxes()
{
    std::array<Box, BoxCount> boxes{};
    for (int number = 1; number <= BoxCount; ++number)
        boxes[static_cast<std::size_t>(number - 1)] = static_cast<Box>(number);
    return boxes;
}

// The place of a box in a table of all nineteen, 0..18; out_of_range for a value that names no box.
std::size_t BoxIndex(Box box);

// The caption a person sees beside the box.
std::string_view BoxCaption(Box box);

// The two boxes of one impurity: its ionisation energy (meV) and density (cm^-3).
struct ImpurityBoxes {
    Impurity impurity;
    Box level;
    Box density;
};

// The impurities of doping mode 0 (one donor), 1 (a donor and an acceptor) or 2 (two of
// each), in the order of their boxes; none for any other mode.
std::span<const ImpurityBoxes> ImpurityBoxesOfMode(int mode);

// The mode's parameter boxes paired with texts in their order: level and density of each
// impurity in turn. Texts beyond the mode's boxes are left out; boxes beyond the texts too.
std::vector<std::pair<Box, std::string>> ParameterBoxTexts(int mode, const std::vector<std::string>& texts);

// The text a box holds when the window opens, the same table the window is built with.
std::string DesignText(Box box);

} // namespace fermisim
