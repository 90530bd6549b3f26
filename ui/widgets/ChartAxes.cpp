// The chart's axes: tick labels in the chart's number formats, logarithmic ticks at powers
// of ten, the values an axis can show and its default range.

#include "ui/widgets/Chart.h"
#include "ui/widgets/ChartParts.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace fermisim {

namespace {

// Below this ratio of upper to lower bound a logarithmic axis holds fewer than two
// decades, too few for labels at the powers of ten alone.
constexpr double NarrowLogRatio = 100;

// Tick labels in one of the chart's number formats; Default keeps the library's own.
template <class Ticker>
class FormattedTicker : public Ticker {
public:
    explicit FormattedTicker(AxisLabelFormat labelFormat) : format(labelFormat) {}

protected:
    QString getTickLabel(double tick, const QLocale& /*locale*/, QChar formatChar, int precision) override
    {
        // The plot's locale follows the process; the labels do not.
        if (format == AxisLabelFormat::Default)
            return Ticker::getTickLabel(tick, QLocale::c(), formatChar, precision);
        return FormatAxisLabel(tick, format);
    }

private:
    AxisLabelFormat format;
};

// Logarithmic ticks at powers of ten, every decade or every few decades, with sub ticks
// at 2..9 times a power or at the decades skipped. A view of less than two decades gets
// evenly spaced ticks instead, or it would show one label or none. Powers below the
// smallest subnormal double are left out, so a view reaching down there keeps its labels.
class LogTicker : public FormattedTicker<QCPAxisTicker> {
public:
    using FormattedTicker::FormattedTicker;

protected:
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override
    {
        decadeStep = 0;
        if (!(range.lower > 0) || !(range.upper > range.lower))
            return {};
        if (range.upper / range.lower < NarrowLogRatio)
            return QCPAxisTicker::createTickVector(tickStep, range);
        const double decades = std::log10(range.upper / range.lower);
        decadeStep = std::max(1, static_cast<int>(cleanMantissa(decades / tickCount())));
        QVector<double> ticks;
        const int first = static_cast<int>(std::floor(std::log10(range.lower) / decadeStep)) * decadeStep;
        for (int exponent = first;; exponent += decadeStep) {
            const double tick = std::pow(10.0, exponent);
            if (std::isinf(tick))
                break;
            if (tick == 0)
                continue;
            ticks.append(tick);
            if (tick >= range.upper)
                break;
        }
        return ticks;
    }

    // Called after createTickVector for the same range.
    QVector<double> createSubTickVector(int subTickCount, const QVector<double>& ticks) override
    {
        if (decadeStep == 0)
            return QCPAxisTicker::createSubTickVector(subTickCount, ticks);
        QVector<double> subTicks;
        for (qsizetype i = 0; i + 1 < ticks.size(); ++i) {
            if (decadeStep == 1) {
                for (int factor = 2; factor <= 9; ++factor)
                    subTicks.append(ticks[i] * factor);
            } else {
                for (int decade = 1; decade < decadeStep; ++decade)
                    subTicks.append(ticks[i] * std::pow(10.0, decade));
            }
        }
        return subTicks;
    }

private:
    int decadeStep = 0;  // 0: evenly spaced ticks
};

QCPRange EmptyRange(AxisScale scale)
{
    return scale == AxisScale::Linear ? QCPRange(0, 1) : QCPRange(1, 10);
}

} // namespace

QString FormatAxisLabel(double value, AxisLabelFormat format)
{
    if (format == AxisLabelFormat::Default || !std::isfinite(value))
        return QString::number(value, 'g');
    // Mantissa with one integer digit and at most three decimals, exponent without '+' or
    // leading zeros. The mantissa's single integer digit leaves nothing to group, so both
    // scientific formats read the same. QString::number always writes '.'.
    const QString text = QString::number(value, 'e', 3);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString mantissa = text.left(e);
    while (mantissa.endsWith(QLatin1Char('0')))
        mantissa.chop(1);
    if (mantissa.endsWith(QLatin1Char('.')))
        mantissa.chop(1);
    const int exponent = text.mid(e + 1).toInt();
    return mantissa + QLatin1Char('e') + QString::number(exponent);
}

QString FormatReadoutValue(double value, const AxisSettings& axis)
{
    if (axis.labels == AxisLabelFormat::Default)
        return QString::number(value, 'f', axis.readoutDecimals);
    return FormatAxisLabel(value, axis.labels);
}

namespace chartparts {

bool Showable(double value, AxisScale scale)
{
    return std::isfinite(value) && (scale == AxisScale::Linear || value > 0);
}

QCPRange FittedRange(double lowest, double highest, const AxisSettings& settings)
{
    if (lowest > highest)
        return EmptyRange(settings.scale);
    if (settings.scale == AxisScale::Linear) {
        if (lowest == highest) {
            const double half = lowest == 0 ? 1 : std::abs(lowest) / 10;
            return QCPRange(lowest - half, highest + half);
        }
        return QCPRange(lowest, highest);
    }
    if (lowest == highest)
        return QCPRange(lowest / 10, highest * 10);
    return QCPRange(std::max(lowest, highest / std::pow(10.0, settings.defaultDecades)), highest);
}

void ApplyAxis(QCPAxis* axis, const AxisSettings& settings)
{
    axis->setLabel(settings.title);
    axis->setRangeReversed(settings.inverted);
    if (settings.scale == AxisScale::Logarithmic) {
        axis->setScaleType(QCPAxis::stLogarithmic);
        axis->setTicker(QSharedPointer<LogTicker>::create(settings.labels));
    } else {
        axis->setScaleType(QCPAxis::stLinear);
        axis->setTicker(QSharedPointer<FormattedTicker<QCPAxisTicker>>::create(settings.labels));
    }
    // The library draws any label holding an 'e' as a power of ten unless told not to.
    axis->setNumberFormat(settings.labels == AxisLabelFormat::Default ? QStringLiteral("gbd") : QStringLiteral("g"));
    axis->setRange(EmptyRange(settings.scale));
}

void StyleAxis(QCPAxis* axis)
{
    const QFont font = ChartFont();
    axis->setLabelFont(font);
    axis->setTickLabelFont(font);
    axis->setLabelColor(Qt::black);
    axis->setTickLabelColor(Qt::black);
}

} // namespace chartparts

} // namespace fermisim
