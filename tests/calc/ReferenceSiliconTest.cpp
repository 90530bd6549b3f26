// The reference silicon Si（参照値）: Pässler's gap, its intrinsic density against the one
// Misiakos and Tsamakis measured and 9.65e9 cm^-3 at 300 K, its masses, the CODATA 2018
// constants, and a typed level that keeps its meV in the crystal's own eV.

#include "CalcTestSupport.h"

#include "calc/IonisedFractions.h"
#include "calc/ReferenceLines.h"
#include "calc/ReferenceSilicon.h"
#include "calc/Sweep.h"

#include <cmath>
#include <string>

namespace fermisim::test {
namespace {

const CarrierModel ReferenceSilicon{Statistics::Boltzmann, Crystal::SiReference};

// P. Misiakos and D. Tsamakis, J. Appl. Phys. 74, 3293 (1993): their fit to the intrinsic
// density they measured from 78 K to 340 K, cm^-3.
double MeasuredIntrinsicDensity(double T)
{
    return 5.29e19 * std::pow(T / 300, 2.54) * std::exp(-6726 / T);
}

// The gap at T: R. Pässler's dispersion-related model with his parameters for Si (Phys. Rev. B
// 66, 085201 (2002): Eg(0) = 1.1701 eV, alpha = 3.23e-4 eV/K, Theta = 446 K, Delta = 0.51)
// evaluated to 15 digits apart from this program, and, where he gives one, the gap M. A. Green
// tabulates from Bludau, Onton and Heinke's measurements (J. Appl. Phys. 67, 2944 (1990)).
struct GapPoint {
    double T;          // K
    double passler;    // eV
    double tabulated;  // eV, 0 where Green gives none
};

TEST(ReferenceSilicon, GapIsPasslersDispersionModelAndGreensTable)
{
    const GapPoint points[] = {
        {0, 1.1701, 0},
        {10, 1.17005087357945, 0},
        {50, 1.1688759030428, 1.169},
        {100, 1.16492411070835, 1.1649},
        {150, 1.157860470325, 1.1579},
        {200, 1.14826338071621, 1.1483},
        {250, 1.13687573628643, 1.1367},
        {300, 1.12426238138834, 1.1242},
        {400, 1.09676366003897, 1.0968},
        {1000, 0.91244551165121, 0},
    };
    for (const GapPoint& point : points) {
        SCOPED_TRACE(std::to_string(point.T) + " K");
        const double gap = static_cast<double>(ReferenceSiliconGap(point.T));
        EXPECT_NEAR(gap, point.passler, 1e-12);
        if (point.tabulated > 0) {
            EXPECT_NEAR(gap, point.tabulated, 3e-4);  // the table's last digit
        }
    }
}

struct IntrinsicPoint {
    int T;             // K
    double tolerance;  // relative, against Misiakos and Tsamakis
};

void PrintTo(const IntrinsicPoint& point, std::ostream* out)
{
    *out << point.T << " K within " << point.tolerance;
}

class IntrinsicDensity : public ::testing::TestWithParam<IntrinsicPoint> {};

// From the crystal's own Nc, Nv and Eg, and from the rows of an undoped sweep, whose n p is
// ni^2 wherever its level lies. Couderc's fit lies within 1 % of the measured density from
// 300 K up, 2.5 % below it at 200 K, 9.6 % at 100 K and 13 % at 80 K.
TEST_P(IntrinsicDensity, FollowsTheMeasuredOne)
{
    const int T = GetParam().T;
    const double ni = ReferenceAt(CrystalModel(ReferenceSilicon), T).intrinsicDensity;
    EXPECT_PRED_FORMAT3(WithinRelative, ni, MeasuredIntrinsicDensity(T), GetParam().tolerance);

    const ResultRow row = Sweep(Sample(0, {45, 0}), ReferenceSilicon).rows[RowOf(10 * T)];
    ASSERT_PRED_FORMAT2(Identical, row.temperature, static_cast<double>(T));
    EXPECT_PRED_FORMAT3(WithinRelative, std::sqrt(row.electronDensity * row.holeDensity), ni, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(MeasuredRange, IntrinsicDensity,
                         ::testing::Values(IntrinsicPoint{80, 0.15}, IntrinsicPoint{100, 0.10}, IntrinsicPoint{200, 0.03},
                                           IntrinsicPoint{250, 0.02}, IntrinsicPoint{300, 0.01},
                                           IntrinsicPoint{340, 0.01}),
                         [](const ::testing::TestParamInfo<IntrinsicPoint>& point) {
                             return std::to_string(point.param.T) + "K";
                         });

// 9.65e9 cm^-3 at 300 K (Altermatt et al. 2003, Couderc et al. 2014); the program's own silicon
// gives some 5.6e9.
TEST(ReferenceSilicon, IntrinsicDensityAt300KIsTheMeasuredOne)
{
    const double reference = ReferenceAt(CrystalModel(ReferenceSilicon), 300).intrinsicDensity;
    EXPECT_PRED_FORMAT3(WithinRelative, reference, 9.65e9, 0.005);
    const double own = ReferenceAt(CrystalModel(CarrierModel{}), 300).intrinsicDensity;
    EXPECT_NEAR(own / 9.7e9, 0.58, 0.02) << Full(own);
}

// At 300 K: Green's conduction-band mass m_dc = 1.09 m0 (six valleys), and the valence-band
// mass Couderc's ni leaves, 1.0026 m0 (evaluated apart from this program). Below 50 K, where
// their fit ends, the hole mass keeps its 50 K value, so the crystal's 0 K field holds one.
TEST(ReferenceSilicon, MassesAreGreensValleysAndTheHolesCoudercsDensityLeaves)
{
    const DensityOfStatesMasses masses = ReferenceSiliconMasses(300);
    EXPECT_NEAR(std::pow(ReferenceSiliconValleyCount, 2.0 / 3.0) * masses.electron / Codata2018RestMass, 1.09, 0.005);
    EXPECT_NEAR(masses.hole / Codata2018RestMass, 1.0026, 0.0005);
    EXPECT_EQ(ConstantsOf(Crystal::SiReference).valleyCount, 6.0);

    const double at50K = ReferenceSiliconMasses(50).hole;
    EXPECT_NEAR(at50K / Codata2018RestMass, 0.620, 0.001);
    EXPECT_PRED_FORMAT2(Identical, ReferenceSiliconMasses(10).hole, at50K);
    EXPECT_PRED_FORMAT2(Identical, ConstantsOf(Crystal::SiReference).holeMass, at50K);
}

// k = 8.617333262e-5 eV/K and h = 4.135667696e-15 eV s in CODATA 2018; the program's own
// silicon keeps its constants.
TEST(ReferenceSilicon, TakesTheCodata2018Constants)
{
    const CrystalModel reference(ReferenceSilicon);
    EXPECT_PRED_FORMAT3(WithinRelative, reference.Boltzmann() / reference.Charge(), 8.617333262e-5, 1e-9);
    EXPECT_PRED_FORMAT3(WithinRelative, reference.Planck() / reference.Charge(), 4.135667696e-15, 1e-9);
    EXPECT_PRED_FORMAT3(WithinRelative, reference.Pi(), 3.14159265358979, 1e-14);

    const CrystalModel own(CarrierModel{});
    EXPECT_PRED_FORMAT2(Identical, own.Charge(), 1.609e-19);
    EXPECT_PRED_FORMAT2(Identical, own.Boltzmann(), 1.3807e-23);
}

// A level typed as 45 meV lies 45 meV of the crystal's own eV from its band edge, whether
// the model is built with the sample or takes it afterwards; the charts' impurity levels and
// the ionised fractions see it there too.
TEST(ReferenceSilicon, ATypedLevelKeepsItsMilliElectronVolts)
{
    const SampleParameters typed = Sample(1, {45, 1e16, 45, 1e15});
    const CrystalModel modelFirst = CrystalModel(ReferenceSilicon).WithSample(typed);
    const CrystalModel built(ReferenceSilicon, typed);
    EXPECT_PRED_FORMAT2(SameSample, built.Sample(), modelFirst.Sample());
    EXPECT_PRED_FORMAT3(WithinRelative, modelFirst.Sample().donor1.level / modelFirst.Charge(), 0.045, 1e-14);
    EXPECT_PRED_FORMAT3(WithinRelative, modelFirst.Sample().acceptor1.level / modelFirst.Charge(), 0.045, 1e-14);

    const double T = 300;
    const double edge = BandGapAt(modelFirst, T) / modelFirst.Charge();  // eV
    const std::vector<ImpurityLevel> impurities = ImpuritiesOfMode(typed);
    ASSERT_EQ(impurities.size(), 2u);
    EXPECT_NEAR(ImpurityLevelAt(modelFirst, impurities[0], T), edge - 0.045, 1e-12);
    EXPECT_NEAR(ImpurityLevelAt(modelFirst, impurities[1], T), 0.045, 1e-12);

    // The level at the donor's: a third of the donors ionised (degeneracy 2); at the
    // acceptor's, a fifth of the acceptors (degeneracy 4).
    const std::vector<ResultRow> rows{RowFromStoredValues(T, edge - 0.045, 0, 0), RowFromStoredValues(T, 0.045, 0, 0)};
    const std::vector<std::vector<double>> fractions = IonisedFractions(ReferenceSilicon, impurities, rows);
    EXPECT_NEAR(fractions[0][0], 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(fractions[1][1], 1.0 / 5.0, 1e-9);
}

// The rows' levels are in the crystal's own eV: with its kT, Ei and ni, a donor-doped row
// holds Ef - Ei = kT ln(n / ni) to the rows' printed precision.
TEST(ReferenceSilicon, RowsGiveTheLevelInTheCrystalsEv)
{
    const ResultRow row = Sweep(Sample(0, {45, 1e16}), ReferenceSilicon).rows[RowOf(3000)];
    const BandReference reference = ReferenceAt(CrystalModel(ReferenceSilicon), 300);
    const double kT = 8.617333262e-5 * 300;  // eV
    EXPECT_NEAR(row.fermiLevel - reference.intrinsicLevel, kT * std::log(row.electronDensity / reference.intrinsicDensity),
                2e-6);
}

} // namespace
} // namespace fermisim::test
