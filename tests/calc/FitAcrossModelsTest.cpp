// The fit in every carrier model: for each crystal, statistics and doping mode, densities made
// by the program's own sweep in that model and fitted from a poor start give back the sample
// within 3 sigma, and the model's analytic sensitivities agree with finite differences of its
// densities.

#include "FitTestSupport.h"

#include "calc/FitModel.h"
#include "calc/SampleFit.h"

#include <string>

namespace fermisim::test {
namespace {

using enum FitParameter;

// What is fitted in one doping mode: the truth and the start as typed (meV, cm^-3), the
// measured carrier and the free parameters.
struct ModeCase {
    int mode;
    std::vector<double> truth;
    std::vector<double> start;
    Carrier carrier;
    std::vector<FitParameter> free;
};

// A donor alone; a p-type sample with a compensating donor; two donors, the deeper one
// ionising inside the measured temperatures.
const std::vector<ModeCase> ModeCases{
    {0, {45, 1e16}, {70, 2e15}, Carrier::Electrons, {Ed1, Nd1}},
    {1, {45, 1e14, 45, 1e16}, {45, 1e14, 75, 3e15}, Carrier::Holes, {Ea1, Na1}},
    {2, {45, 1e16, 120, 3e15, 45, 0, 100, 0}, {65, 4e15, 90, 3e15, 45, 0, 100, 0}, Carrier::Electrons,
     {Ed1, Nd1, Ed2}},
};

struct ModelRow {
    CarrierModel model;
    ModeCase mode;
};

std::vector<ModelRow> AllRows()
{
    std::vector<ModelRow> rows;
    for (const Crystal crystal : {Crystal::Si, Crystal::Ge, Crystal::GaAs, Crystal::SiReference})
        for (const Statistics statistics : {Statistics::Boltzmann, Statistics::FermiDirac})
            for (const ModeCase& mode : ModeCases)
                rows.push_back({CarrierModel{statistics, crystal}, mode});
    return rows;
}

std::string NameOf(const ModelRow& row)
{
    std::string crystal(CrystalKey(row.model.crystal));
    std::erase(crystal, '-');
    return crystal + (row.model.statistics == Statistics::Boltzmann ? "Boltzmann" : "FermiDirac") + "Mode"
           + std::to_string(row.mode.mode);
}

std::string RowName(const ::testing::TestParamInfo<ModelRow>& info)
{
    return NameOf(info.param);
}

void PrintTo(const ModelRow& row, std::ostream* out)
{
    *out << NameOf(row);
}

constexpr double Noise = 0.02;
const std::vector<double> Temperatures = GridTemperatures(20, 400, 40);

// The free parameters' values as the model moves them: meV, or ln(density / cm^-3).
std::vector<double> ThetaOf(const SampleParameters& sample, const std::vector<FitParameter>& free)
{
    std::vector<double> theta;
    for (const FitParameter parameter : free)
        theta.push_back(IsLevel(parameter) ? FitValue(sample, parameter) : std::log(FitValue(sample, parameter)));
    return theta;
}

class FitAcrossModels : public ::testing::TestWithParam<ModelRow> {};

TEST_P(FitAcrossModels, FindsTheSweepsSampleFromAPoorStart)
{
    const ModelRow& row = GetParam();
    const SampleParameters truth = Sample(row.mode.mode, row.mode.truth);
    FitRequest request;
    request.start = Sample(row.mode.mode, row.mode.start);
    request.model = row.model;
    request.series = SyntheticSeries(Sweep(truth, row.model), row.mode.carrier, Temperatures, Noise, 22);
    for (const FitParameter parameter : row.mode.free)
        request.free.push_back({parameter});

    const FitResult result = FitSample(request);
    ASSERT_TRUE(result.converged) << result.failure;
    EXPECT_LT(result.reducedChiSquare, 2 * Noise * Noise) << "the model does not follow the points";
    ASSERT_EQ(result.parameters.size(), row.mode.free.size());
    for (const FittedParameter& fitted : result.parameters) {
        const std::string name(FitParameterName(2, fitted.parameter));
        ASSERT_TRUE(fitted.Determined()) << name;
        const double expected = FitValue(truth, fitted.parameter);
        const double pull = IsLevel(fitted.parameter) ? (fitted.value - expected) / fitted.standardError
                                                      : std::log(fitted.value / expected) / fitted.lnStandardError;
        EXPECT_LT(std::fabs(pull), 3.0) << name << " = " << fitted.value << " +- " << fitted.standardError
                                        << ", truth " << expected;
    }
}

// d ln(density) / d theta of the model against central differences of its ln(density), at
// the start, at the truth and halfway between.
TEST_P(FitAcrossModels, SensitivitiesAgreeWithFiniteDifferences)
{
    const ModelRow& row = GetParam();
    const std::vector<FitParameter>& free = row.mode.free;
    const SampleParameters start = Sample(row.mode.mode, row.mode.start);
    FitModel model(start, row.model, row.mode.carrier, Temperatures, free);
    const std::vector<double> from = ThetaOf(start, free);
    const std::vector<double> to = ThetaOf(Sample(row.mode.mode, row.mode.truth), free);
    const std::size_t n = Temperatures.size(), p = free.size();

    for (const double share : {0.0, 0.5, 1.0}) {
        std::vector<double> theta(p);
        for (std::size_t j = 0; j < p; ++j)
            theta[j] = from[j] + share * (to[j] - from[j]);
        std::vector<double> jacobian(n * p);
        ASSERT_TRUE(model.Sensitivities(theta, jacobian));
        for (std::size_t j = 0; j < p; ++j) {
            const double h = IsLevel(free[j]) ? 1e-3 : 1e-4;
            std::vector<double> up = theta, down = theta, lnUp(n), lnDown(n);
            up[j] += h;
            down[j] -= h;
            ASSERT_TRUE(model.LnDensities(up, lnUp));
            ASSERT_TRUE(model.LnDensities(down, lnDown));
            double largest = 0;
            for (std::size_t i = 0; i < n; ++i)
                largest = std::max(largest, std::fabs(lnUp[i] - lnDown[i]) / (2 * h));
            ASSERT_GT(largest, 0) << FitParameterName(2, free[j]) << " moves no point";
            for (std::size_t i = 0; i < n; ++i) {
                const double difference = (lnUp[i] - lnDown[i]) / (2 * h);
                EXPECT_NEAR(jacobian[i * p + j], difference, 1e-3 * largest)
                    << FitParameterName(2, free[j]) << " at " << Temperatures[i] << " K, share " << share;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Models, FitAcrossModels, ::testing::ValuesIn(AllRows()), RowName);

} // namespace
} // namespace fermisim::test
