#include "base/SampleBoxes.h"

namespace fermisim {

namespace {

constexpr std::array<std::string_view, BoxCount> Captions{
    "ドナー準位（meV）",       "ドナー密度（1/ｃm＾3）",       "ドナー準位（meV）",
    "ドナー密度（1/ｃm＾3）",   "アクセプタ準位（meV）",        "アクセプタ濃度（1/ｃm＾3）",
    "ドナー準位（meV）",       "ドナー密度（1/ｃm＾3）",       "ドナー２準位（meV）",
    "ドナー２密度（1/ｃm＾3）", "アクセプタ準位（meV）",        "アクセプタ濃度（1/ｃm＾3）",
    "アクセプタ２準位（meV）", "アクセプタ２濃度（1/ｃm＾3）", "ｐｎ 判定",
    "試料名",                 "試料No",                      "コメント",
    "素材名",
};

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

std::string_view BoxCaption(Box box)
{
    return Captions.at(static_cast<std::size_t>(BoxNumber(box) - 1));
}

std::span<const ImpurityBoxes> ImpurityBoxesOfMode(int mode)
{
    switch (mode) {
    case 0:
        return OneDonor;
    case 1:
        return DonorAndAcceptor;
    case 2:
        return TwoDonorsTwoAcceptors;
    default:
        return {};
    }
}

} // namespace fermisim
