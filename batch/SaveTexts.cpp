#include "batch/SaveTexts.h"

namespace fermisim {

namespace {

// The name of an impurity in the name of its level or density: "ドナー２" for the second donor.
std::string_view ImpurityName(Impurity impurity)
{
    switch (impurity) {
    case Impurity::Donor1:
        return "ドナー";
    case Impurity::Donor2:
        return "ドナー２";
    case Impurity::Acceptor1:
        return "アクセプタ";
    case Impurity::Acceptor2:
        break;
    }
    return "アクセプタ２";
}

bool IsDonor(Impurity impurity)
{
    return impurity == Impurity::Donor1 || impurity == Impurity::Donor2;
}

// A header text by the name the desktop program gives the box it is typed into; the level in
// meV, the density in cm^-3 (an acceptor's "濃度").
std::string TextName(const HeaderField& field)
{
    switch (field.line) {
    case HeaderLine::Number:
        return "試料No";
    case HeaderLine::SampleName:
        return "試料名";
    case HeaderLine::Material:
        return "素材名";
    case HeaderLine::Comment:
        return "コメント";
    case HeaderLine::ConductionType:
        return "ｐｎ 判定";
    case HeaderLine::Level:
        return std::string(ImpurityName(field.impurity)) + "準位（meV）";
    case HeaderLine::Density:
        break;
    }
    return std::string(ImpurityName(field.impurity)) + (IsDonor(field.impurity) ? "密度" : "濃度") + "（1/ｃm＾3）";
}

} // namespace

std::string RefusalMessage(const HeaderTextRefused& refusal)
{
    return TextName(refusal.field) + TextProblemWords(refusal.problem) + "。保存を中止しました";
}

} // namespace fermisim
