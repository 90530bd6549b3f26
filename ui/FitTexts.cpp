#include "ui/FitTexts.h"

#include "base/Conversions.h"
#include "ui/CarrierNames.h"

#include <QStringList>

#include <cmath>

namespace fermisim {

namespace {

// Magnitudes written plainly; larger and smaller ones, densities in cm^-3 above all, with an
// exponent.
constexpr double PlainFrom = 1e-3;
constexpr double PlainBelow = 1e5;

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

QString DopingModeDescription(int mode)
{
    switch (mode) {
    case 0:
        return "ドナーが一つ";
    case 1:
        return "ドナーとアクセプタが一つずつ";
    case 2:
        return "ドナーとアクセプタが二つずつ";
    default:
        return "ドーピングなし";
    }
}

QString ParameterDescription(int mode, FitParameter parameter)
{
    const Impurity impurity = ImpurityOf(parameter);
    const bool donor = impurity == Impurity::Donor1 || impurity == Impurity::Donor2;
    QString name = donor ? "ドナー" : "アクセプタ";
    if (mode == 2)
        name += impurity == Impurity::Donor1 || impurity == Impurity::Acceptor1 ? "1" : "2";
    return name + (IsLevel(parameter) ? "準位 (meV)" : "密度 (cm⁻³)");
}

std::string SignificantText(double value, int digits)
{
    if (!std::isfinite(value))
        return "—";
    const std::string withExponent = FormatWithExponent(value, digits);
    const double rounded = StrToFloat(withExponent);
    if (rounded == 0 || (std::fabs(rounded) >= PlainFrom && std::fabs(rounded) < PlainBelow))
        return FormatGeneral(rounded);
    return withExponent;
}

QString StandardErrorText(const FittedParameter& parameter)
{
    if (!parameter.Determined())
        return "決まりません";
    return "±" + FromStd(SignificantText(parameter.standardError, 2));
}

QString FittedValueText(const FittedParameter& parameter)
{
    if (!parameter.Determined())
        return "決まりません";
    return FromStd(SignificantText(parameter.value, 6));
}

namespace {

QString Name(int mode, FitParameter parameter)
{
    return FromStd(std::string(FitParameterName(mode, parameter)));
}

QString Unit(FitParameter parameter)
{
    return IsLevel(parameter) ? "meV" : "cm⁻³";
}

QString Number(double value)
{
    return FromStd(SignificantText(value, 6));
}

// A refused bound or start with its parameter, e.g. "Ed の下限 -50 meV がバンドギャップの範囲
// 0〜1170 meV の外です".
QString RefusedText(FitFailure kind, const RefusedValue& refused, int mode)
{
    const QString name = Name(mode, refused.parameter), unit = Unit(refused.parameter);
    const QString side = refused.side == RefusedValue::Lower   ? "下限"
                         : refused.side == RefusedValue::Upper ? "上限"
                                                               : "開始値";
    const QString what = QString("%1 の%2 %3 %4").arg(name, side, Number(refused.value), unit);
    const QString lower = Number(refused.within.lower), upper = Number(refused.within.upper);
    if (kind == FitFailure::InvalidBounds)
        return QString("%1 の下限 %2 が上限 %3 より小さくありません").arg(name, Number(refused.value), upper);
    if (kind == FitFailure::BoundOutsideRange)
        return IsLevel(refused.parameter)
                   ? QString("%1 がバンドギャップの範囲 %2〜%3 meV の外です").arg(what, lower, upper)
                   : QString("%1 が扱える密度の範囲（0 より大きく %2 cm⁻³ 以下）の外です").arg(what, upper);
    return QString("%1 が %2〜%3 %4 の間にありません").arg(what, lower, upper, unit);
}

// Why a fit gave no values, in the words of the dialog.
QString FailureText(const FitResult& result, int mode, Carrier carrier)
{
    if (result.refused)
        return RefusedText(result.failureKind, *result.refused, mode);
    switch (result.failureKind) {
    case FitFailure::None:
        break;
    case FitFailure::NoFreeParameter:
        return "自由にする値がありません。表の「自由」に一つ以上チェックを入れてください";
    case FitFailure::InvalidBounds:
    case FitFailure::BoundOutsideRange:
    case FitFailure::StartOutsideBounds:
        return "下限・上限か開始値が、とりうる範囲の外です"; // each comes with its refused value, worded above
    case FitFailure::CarrierMismatch:
        return mode == 0 ? QString("ドナーだけのモードでは %1 の測定点にフィットできません").arg(CarrierName(carrier))
                         : QString("%1密度がすべて 0 に固定されていて、%2 の測定点にフィットできません")
                               .arg(carrier == Carrier::Electrons ? "ドナー" : "アクセプタ", CarrierName(carrier));
    case FitFailure::NothingDetermined:
        return "自由にしたどの値も、測定点からは決まりません";
    case FitFailure::Cancelled:
        return "中止しました";
    case FitFailure::InvalidPoint:
        return "範囲内に、温度か密度が正の数でない測定点があります";
    case FitFailure::TooFewPoints:
        return "範囲内の測定点が、自由にした値の数より多くありません";
    case FitFailure::ModelNotEvaluable:
        return "開始値でモデルの濃度を計算できません。開始値を見直してください";
    case FitFailure::NotConverged:
        return "収束しませんでした。開始値や範囲を変えて試してください";
    }
    return {};
}

// Why the data do not fix a parameter, in one line.
QString CauseText(const FittedParameter& parameter, int mode)
{
    QString cause;
    switch (parameter.cause) {
    case UndeterminedCause::None:
        return {};
    case UndeterminedCause::AtLowerBound:
        cause = "フィット値が下限に達しました";
        break;
    case UndeterminedCause::AtUpperBound:
        cause = "フィット値が上限に達しました";
        break;
    case UndeterminedCause::NoEffect:
        cause = "範囲内の測定点がこの値で変わりません（ほかの値と区別できません）";
        break;
    case UndeterminedCause::ErrorTooLarge:
        cause = IsLevel(parameter.parameter) ? "標準誤差が値の半分より大きくなりました"
                                             : "標準誤差が値の e 倍の幅を超えました";
        break;
    }
    return QString("%1 は決まりません：%2").arg(Name(mode, parameter.parameter), cause);
}

} // namespace

QString FitSummary(const FitResult& result, int mode, Carrier carrier)
{
    QString text = result.converged ? QString("収束しました。")
                                    : QString("フィットできませんでした：%1。").arg(FailureText(result, mode, carrier));
    for (const FittedParameter& parameter : result.parameters) {
        if (!parameter.Determined())
            text += "\n" + CauseText(parameter, mode);
    }
    if (!result.leftOut.empty()) {
        QStringList temperatures;
        for (const MeasuredPoint& point : result.leftOut)
            temperatures << FromStd(FormatGeneral(point.temperature)) + " K";
        text += QString("\nモデルの温度範囲 %1〜%2 K の外の測定点を除きました：%3")
                    .arg(FromStd(FormatGeneral(ModelTemperatures.from)), FromStd(FormatGeneral(ModelTemperatures.to)),
                         temperatures.join("、"));
    }
    if (result.pointsUsed == 0 || result.failureKind == FitFailure::Cancelled)
        return text;
    text += QString("\n換算χ² = %1").arg(FromStd(SignificantText(result.reducedChiSquare, 3)));
    text += QString("\n測定点 %1 点、反復 %2 回（出発点 %3 通り）").arg(result.pointsUsed).arg(result.iterations).arg(
        result.startsTried);
    text += result.weighted ? "\n重み: 各点の不確かさ σ から 1/σ²" : "\n重み: なし（どの点も同じ重み）";
    return text;
}

QString FreezeOutText(const FreezeOutSlope& slope, Carrier carrier)
{
    const bool electrons = carrier == Carrier::Electrons;
    const QString density = electrons ? "n" : "p";
    const QString energy = electrons ? "Ed" : "Ea";
    const auto line = [&](const QString& power, const QString& compensation, const QString& factor,
                          const ActivationEnergy& activation) {
        return QString("ln(%1·T^%2) の傾きから (%3): %4 = %5(−傾き) = %6 ± %7 meV")
            .arg(density, power, compensation, energy, factor, FromStd(FormatFixed1(activation.energy)),
                 FromStd(SignificantText(activation.standardError, 2)));
    };
    return line("-3/4", "補償なし", "2k·", slope.uncompensated) + "\n"
           + line("-3/2", "補償あり", "k·", slope.compensated) + "\n"
           + QString("範囲内の測定点 %1 点、k はボルツマン定数").arg(slope.points);
}

} // namespace fermisim
