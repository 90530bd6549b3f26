#pragma once
// The nineteen text boxes of the main window, named by what they hold. Their numbers
// 1..19 are the order in which the window lists them and the order of the parameter
// lines in a result file's header; the captions name a box in a message.

#include <array>
#include <span>
#include <string_view>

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

// The caption a person sees beside the box.
std::string_view BoxCaption(Box box);

// The impurities a doping mode can hold; a mode reads them in this order.
enum class Impurity { Donor1, Donor2, Acceptor1, Acceptor2 };

// The two boxes of one impurity: its ionisation energy (meV) and density (cm^-3).
struct ImpurityBoxes {
    Impurity impurity;
    Box level;
    Box density;
};

// The impurities of doping mode 0 (one donor), 1 (a donor and an acceptor) or 2 (two of
// each), in the order of their boxes; none for any other mode.
std::span<const ImpurityBoxes> ImpurityBoxesOfMode(int mode);

} // namespace fermisim
