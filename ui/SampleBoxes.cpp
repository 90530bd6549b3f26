/*
 * Holds the tables behind the box enumeration: captions and design texts, each indexed by box
 * number minus one, and the impurity-to-box pairings of the three doping modes. BoxIndex turns a
 * Box into that index and rejects values outside 1..19, so every table lookup goes through it.
 * ImpurityBoxesOfMode selects a mode's pairings, and ParameterBoxTexts walks them to match a
 * header's parameter texts to boxes.
 */
#include "ui/SampleBoxes.h"

#include <stdexcept>

namespace fermisim {

namespace {

// Captions in box-number order, so the entry at BoxIndex(box) is that box's caption.
constexpr std::array<std::string_view, BoxCount> Captions{
    "ドナー準位（meV）",       "ドナー密度（1/ｃm＾3）",       "ドナー準位（meV）",
    "ドナー密度（1/ｃm＾3）",   "アクセプタ準位（meV）",        "アクセプタ濃度（1/ｃm＾3）",
    "ドナー準位（meV）",       "ドナー密度（1/ｃm＾3）",       "ドナー２準位（meV）",
    "ドナー２密度（1/ｃm＾3）", "アクセプタ準位（meV）",        "アクセプタ濃度（1/ｃm＾3）",
    "アクセプタ２準位（meV）", "アクセプタ２濃度（1/ｃm＾3）", "ｐｎ 判定",
    "試料名",                 "試料No",                      "コメント",
    "素材名",
};

// Design texts of the boxes in number order: energies in meV, densities in cm⁻³, then the
// conduction type, sample name, file number, comment and material.
constexpr std::array<const char*, BoxCount> DesignTexts{
    "39",  "1e16", "39", "1e16", "45",  "1e15", "39", "2e15", "100", "2e15",
    "45",  "1e15", "100", "1e15", "不 明", "Si＿No０と呼ぶ", "0", "コメント：とりあえずの試料です", "Si",
};

// The pairings of each doping mode, in the order the mode's boxes and its parameter texts run.
constexpr std::array<ImpurityBoxes, 1> OneDonor{{
    {Impurity::Donor1, Box::OneDonorLevel, Box::OneDonorDensity},
}};

constexpr std::array<ImpurityBoxes, 2> DonorAndAcceptor{{
    {Impurity::Donor1, Box::PairDonorLevel, Box::PairDonorDensity},
    {Impurity::Acceptor1, Box::PairAcceptorLevel, Box::PairAcceptorDensity},
}};

constexpr std::array<ImpurityBoxes, 4> TwoDonorsTwoAcceptors{{
    {Impurity::Donor1, Box::Donor1Level, Box::Donor1Density},
    {Impurity::Donor2, Box::Donor2Level, Box::Donor2Density},
    {Impurity::Acceptor1, Box::Acceptor1Level, Box::Acceptor1Density},
    {Impurity::Acceptor2, Box::Acceptor2Level, Box::Acceptor2Density},
}};

} // namespace

std::size_t BoxIndex(Box box)
{
    const int number = BoxNumber(box);
    // A Box cast from an int that names no box is refused here rather than read past the tables:
    // static_cast<Box>(0) gives number 0 and throws.
    if (number < 1 || number > BoxCount)
        throw std::out_of_range("no box " + std::to_string(number) + " on the main window");
    return static_cast<std::size_t>(number - 1);
}

std::string_view BoxCaption(Box box)
{
    return Captions[BoxIndex(box)];
}

std::span<const ImpurityBoxes> ImpurityBoxesOfMode(int mode)
{
    // The array index is the mode number; the spans view the namespace-scope constexpr tables, so
    // the returned span outlives this call.
    const std::array<std::span<const ImpurityBoxes>, 3> modes{OneDonor, DonorAndAcceptor, TwoDonorsTwoAcceptors};
    if (mode < 0 || mode >= static_cast<int>(modes.size()))
        return {};
    return modes[static_cast<std::size_t>(mode)];
}

std::vector<std::pair<Box, std::string>> ParameterBoxTexts(int mode, const std::vector<std::string>& texts)
{
    std::vector<std::pair<Box, std::string>> pairs;
    auto text = texts.begin();
    for (const ImpurityBoxes& impurity : ImpurityBoxesOfMode(mode)) {
        // Level comes before density, so mode 1 with three texts pairs PairDonorLevel,
        // PairDonorDensity and PairAcceptorLevel, and leaves out PairAcceptorDensity.
        for (const Box box : {impurity.level, impurity.density}) {
            // Running out of texts can stop between an impurity's level and its density.
            if (text == texts.end())
                return pairs;
            pairs.emplace_back(box, *text++);
        }
    }
    return pairs;
}

std::string DesignText(Box box)
{
    return DesignTexts[BoxIndex(box)];
}

} // namespace fermisim
