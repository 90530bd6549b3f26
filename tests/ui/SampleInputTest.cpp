// How a run takes its sample from the main window's boxes: the boxes of the selected doping
// mode in their order, each text converted as typed, the impurities the mode lacks set to
// zero. A text that does not convert stops the run before the sweep with its message, and
// what was read before it stays for the next run; a run without a doping mode takes the
// parameters of the run before. A save writes the boxes' texts as typed, and a load puts
// them back.

#include "MainWindowLookup.h"
#include "UiFixture.h"

#include "support/CaseNames.h"

#include "calc/Sweep.h"
#include "support/PlainMainWindow.h"
#include "ui/LoadDialog.h"
#include "ui/ProgressWindow.h"
#include "ui/SampleInput.h"
#include "ui/SaveDialog.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QProgressBar>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace fermisim {
namespace {

constexpr int RowCount = 9901;
constexpr const char* SaveQuestion = "計算が終了しました。SAVEしますか？";

// The fourteen parameter boxes in their order.
constexpr Box ParameterBoxes[] = {
    Box::OneDonorLevel,   Box::OneDonorDensity, Box::PairDonorLevel, Box::PairDonorDensity, Box::PairAcceptorLevel,
    Box::PairAcceptorDensity, Box::Donor1Level, Box::Donor1Density, Box::Donor2Level,       Box::Donor2Density,
    Box::Acceptor1Level,  Box::Acceptor1Density, Box::Acceptor2Level, Box::Acceptor2Density,
};

class SampleInputTest : public UiFixture {
protected:
    // A run answered No and drawn at once: its rows and its name are then the charts'.
    void RunAndDraw()
    {
        messages.Expect(SaveQuestion, "お知らせ", MessageButtons::YesNo, MessageAnswer::No, "mainWindow");
        Press(Main(), "runButton");
        ASSERT_EQ(SeriesCounts(Main()), Six(RowCount)) << "the run did not finish";
    }

    void ExpectRefusal(const std::string& text)
    {
        messages.Expect("'" + text + "' は浮動小数点数ではありません", ProgramTitle, MessageButtons::Ok,
                        MessageAnswer::Ok, "mainWindow");
    }

    // Selects the mode and fills its boxes: level and density of each impurity in turn.
    void SetMode(int mode, const std::vector<std::string>& texts)
    {
        Main().SetDopingModeIndex(mode);
        for (const auto& [box, text] : ParameterBoxTexts(mode, texts))
            Main().SetEditText(box, text);
    }

    // Every parameter box holds a text that is no number.
    void SpoilEveryParameterBox()
    {
        for (const Box box : ParameterBoxes)
            Main().SetEditText(box, std::string("x").append(std::to_string(BoxNumber(box))));
    }

    void Load(const char* number)
    {
        messages.Expect("データを上書きする事になります。よろしいですか？", "警告", MessageButtons::YesNo,
                        MessageAnswer::Yes, "mainWindow");
        Press(Main(), "loadButton");
        Child<QLineEdit>(Windows().Load(), "numberEdit").setText(QString::fromLatin1(number));
        messages.Expect("Loadが完了しました。", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
        Press(Windows().Load(), "loadButton");
    }

    // The rows and the name of the result the charts show as drawn result `result`.
    void ExpectDrawnResult(const SampleParameters& sample, const std::string& name, int result = 0)
    {
        EXPECT_EQ(RowDifferences(DrawnRows(Main(), result), Sweep(sample, CarrierModel{}).rows), "");
        EXPECT_EQ(DrawnResultName(Main(), result), name);
    }
};

struct ModeRow {
    int mode;
    std::vector<std::string> texts;
    SampleParameters sample;
    const char* name;
};

void PrintTo(const ModeRow& row, std::ostream* out)
{
    *out << "mode " << row.mode;
}

class SampleInputMode : public SampleInputTest, public ::testing::WithParamInterface<ModeRow> {};

// The boxes of the other modes hold no numbers: a run that read them would stop.
TEST_P(SampleInputMode, RunReadsTheBoxesOfTheSelectedModeOnly)
{
    const ModeRow& row = GetParam();
    SpoilEveryParameterBox();
    SetMode(row.mode, row.texts);
    RunAndDraw();
    ExpectDrawnResult(row.sample, row.name);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SampleInputMode,
    ::testing::Values(ModeRow{0, {"31", "3e15"}, Sample(0, Dopant(31, 3e15L)), "計算 1 (D 31 meV 3E15)"},
                      ModeRow{1,
                              {"32", "4e16", "53", "5e15"},
                              Sample(1, Dopant(32, 4e16L), {}, Dopant(53, 5e15L)),
                              "計算 1 (D 32 meV 4E16, A 53 meV 5E15)"},
                      ModeRow{2,
                              {"33", "6e15", "72", "7e15", "54", "8e14", "88", "9e14"},
                              Sample(2, Dopant(33, 6e15L), Dopant(72, 7e15L), Dopant(54, 8e14L), Dopant(88, 9e14L)),
                              "計算 1 (D1 33 meV 6E15, D2 72 meV 7E15, A1 54 meV 8E14, A2 88 meV 9E14)"}),
    [](const auto& row) { return "Mode" + std::to_string(row.param.mode); });

struct TwoFaults {
    const char* name;
    int mode;
    Box earlier;  // the box read first: its text is the one reported
    Box later;
};

void PrintTo(const TwoFaults& row, std::ostream* out)
{
    *out << row.name;
}

class SampleInputOrder : public SampleInputTest, public ::testing::WithParamInterface<TwoFaults> {};

// Of two boxes that hold no number, the one read first is reported: within an impurity the
// level before the density, the donors before the acceptors, the first of each before the
// second.
TEST_P(SampleInputOrder, FirstFaultyBoxInReadingOrderIsReported)
{
    const TwoFaults& row = GetParam();
    Main().SetDopingModeIndex(row.mode);
    Main().SetEditText(row.later, "later");
    Main().SetEditText(row.earlier, "earlier");
    ExpectRefusal("earlier");
    Press(Main(), "runButton");
    EXPECT_EQ(SeriesCounts(Main()), Six(0));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SampleInputOrder,
    ::testing::Values(TwoFaults{"LevelBeforeDensity", 0, Box::OneDonorLevel, Box::OneDonorDensity},
                      TwoFaults{"DonorBeforeAcceptor", 1, Box::PairDonorDensity, Box::PairAcceptorLevel},
                      TwoFaults{"FirstDonorBeforeSecond", 2, Box::Donor1Density, Box::Donor2Level},
                      TwoFaults{"SecondDonorBeforeFirstAcceptor", 2, Box::Donor2Density, Box::Acceptor1Level},
                      TwoFaults{"FirstAcceptorBeforeSecond", 2, Box::Acceptor1Density, Box::Acceptor2Level}),
    test::ByName());

struct BadParameter {
    int mode;
    Box box;
    const char* text;
    std::string message;
};

void PrintTo(const BadParameter& row, std::ostream* out)
{
    *out << "mode " << row.mode << ", box " << BoxNumber(row.box) << " '" << row.text << "'";
}

class SampleInputRefusal : public SampleInputTest, public ::testing::WithParamInterface<BadParameter> {};

// The message comes with the charts already empty, the conduction type reset and the
// progress window showing the sweep; nothing is asked, the progress window stays, and the
// result before stays the one that is drawn and saved.
TEST_P(SampleInputRefusal, StopsTheRunBeforeTheSweep)
{
    const BadParameter& row = GetParam();
    RunAndDraw();
    const std::vector<ResultRow> before = DrawnRows(Main());
    MainWindow& form = Main();
    form.SetEditText(Box::ConductionType, "ｐ 型");
    form.SetDopingModeIndex(row.mode);
    form.SetEditText(row.box, row.text);

    struct Moment {
        std::vector<int> series;
        std::string conductionType;
        bool progressVisible;
        QString status;
    };
    std::vector<Moment> atMessage;
    messages.atEveryBox = [&](const MessageRequest&) {
        const ProgressWindow& progress = Windows().Progress();
        atMessage.push_back({SeriesCounts(form), form.EditText(Box::ConductionType), progress.isVisible(),
                             progress.StatusText()});
    };
    messages.Expect(row.message, ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok, "mainWindow");
    Press(form, "runButton");

    ASSERT_EQ(atMessage.size(), 1u);
    EXPECT_EQ(atMessage[0].series, Six(0));
    EXPECT_EQ(atMessage[0].conductionType, "不 明");
    EXPECT_TRUE(atMessage[0].progressVisible);
    EXPECT_EQ(atMessage[0].status, QStringLiteral("ただいま計算中"));
    messages.atEveryBox = nullptr;

    EXPECT_EQ(SeriesCounts(form), Six(0));
    EXPECT_EQ(form.EditText(Box::ConductionType), "不 明");
    EXPECT_TRUE(Windows().Progress().isVisible());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(Windows().Save().isHidden());

    Press(form, "drawButton");
    EXPECT_EQ(RowDifferences(DrawnRows(form), before), "");

    Press(form, "saveButton");
    messages.Expect("saveが終了しました", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    Press(Windows().Save(), "okButton");
    Load("0");
    EXPECT_EQ(RowDifferences(DrawnRows(form, 1), before), "") << "the save wrote other rows";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SampleInputRefusal,
    ::testing::Values(BadParameter{0, Box::OneDonorLevel, "abc", "'abc' は浮動小数点数ではありません"},
                      BadParameter{0, Box::OneDonorDensity, "1e16x", "'1e16x' は浮動小数点数ではありません"},
                      BadParameter{1, Box::PairAcceptorDensity, "", "'' は浮動小数点数ではありません"},
                      BadParameter{2, Box::Acceptor2Density, "１e15", "'１e15' は浮動小数点数ではありません"},
                      // a number, but a density beyond what the calculation holds
                      BadParameter{0, Box::OneDonorDensity, "1e303", "浮動小数点演算でオーバーフローしました"}),
    [](const auto& row) {
        return "Mode" + std::to_string(row.param.mode) + "_Box" + std::to_string(BoxNumber(row.param.box)) + "_"
               + test::ReadableName(row.param.text);
    });

// A run stopped at the second donor's level has read the first donor; the boxes it did not
// reach keep what the run before read. A following run without a doping mode shows it.
TEST_F(SampleInputTest, BoxesReadBeforeTheFaultyOneStayForTheNextRun)
{
    SetMode(2, {"33", "6e15", "72", "7e15", "54", "8e14", "88", "9e14"});
    RunAndDraw();

    SetMode(2, {"41", "2e16", "bad"});
    ExpectRefusal("bad");
    Press(Main(), "runButton");

    SpoilEveryParameterBox();
    Main().SetDopingModeIndex(-1);
    RunAndDraw();
    ExpectDrawnResult(Sample(-1, Dopant(41, 2e16L), Dopant(72, 7e15L), Dopant(54, 8e14L), Dopant(88, 9e14L)),
                      "計算 2");
}

// A read in mode 1 stopped at the acceptor's density has taken the donor, cleared the second
// donor, which mode 1 lacks, when its turn came, and taken the acceptor's level; the
// acceptor's density and the second acceptor, not reached, keep what the mode-2 run read.
TEST_F(SampleInputTest, ImpuritiesTheModeLacksAreClearedAsTheirTurnComes)
{
    SetMode(2, {"33", "6e15", "72", "7e15", "54", "8e14", "88", "9e14"});
    RunAndDraw();

    SetMode(1, {"32", "4e16", "53", "bad"});
    ExpectRefusal("bad");
    Press(Main(), "runButton");

    Main().SetDopingModeIndex(-1);
    RunAndDraw();
    ExpectDrawnResult(Sample(-1, Dopant(32, 4e16L), {}, Dopant(53, 8e14L), Dopant(88, 9e14L)),
                      "計算 2");
}

// Without a doping mode the boxes are not read: the run takes the parameters of the run
// before, here after a load that selected no mode, and its result names none of them.
TEST_F(SampleInputTest, RunWithoutAModeTakesThePreviousRunsParameters)
{
    PlainMainWindow boxes;
    boxes.SetDopingModeIndex(-1);
    boxes.SetEditText(Box::SampleNumber, "3");
    Store().SaveData(HeaderOfBoxes(boxes, CarrierModel{}), Sweep(DesignSample(0), CarrierModel{}).rows);

    Main().SetDopingModeIndex(1);
    RunAndDraw();
    ExpectDrawnResult(DesignSample(1), "計算 1 (D 39 meV 1E16, A 45 meV 1E15)");

    Load("3");
    ASSERT_EQ(Main().DopingModeIndex(), -1);

    SpoilEveryParameterBox();
    RunAndDraw();
    SampleParameters previous = DesignSample(1);
    previous.dopingMode = -1;
    ExpectDrawnResult(previous, "計算 2");
}

// The first run of the program without a doping mode solves the crystal without impurities.
TEST_F(SampleInputTest, FirstRunWithoutAModeSolvesTheUndopedCrystal)
{
    SpoilEveryParameterBox();
    Main().SetDopingModeIndex(-1);
    RunAndDraw();
    ExpectDrawnResult(Sample(-1), "計算 1");
    EXPECT_EQ(Main().EditText(Box::ConductionType), "真 性");
}

struct VerdictRow {
    const char* name;
    int mode;
    std::vector<std::string> texts;
    const char* verdict;
};

void PrintTo(const VerdictRow& row, std::ostream* out)
{
    *out << row.name;
}

class SampleInputVerdict : public SampleInputTest, public ::testing::WithParamInterface<VerdictRow> {};

// "不 明" from the start of the run to its end, whatever the box held; then the verdict of
// the 10 K point.
TEST_P(SampleInputVerdict, ConductionTypeIsUnknownDuringTheRunThenTheVerdict)
{
    const VerdictRow& row = GetParam();
    SetMode(row.mode, row.texts);
    Main().SetEditText(Box::ConductionType, "前の判定");
    std::vector<std::string> duringSweep;
    const ProgressWindow& progress = Windows().Progress();
    QObject::connect(&Child<QProgressBar>(progress, "progressBar"), &QProgressBar::valueChanged, [&](int) {
        if (progress.StatusText() == QStringLiteral("ただいま計算中"))
            duringSweep.push_back(Main().EditText(Box::ConductionType));
    });
    std::vector<std::string> atQuestion;
    messages.atEveryBox = [&](const MessageRequest&) { atQuestion.push_back(Main().EditText(Box::ConductionType)); };
    RunAndDraw();

    ASSERT_FALSE(duringSweep.empty());
    EXPECT_EQ(duringSweep, std::vector<std::string>(duringSweep.size(), "不 明"));
    EXPECT_EQ(atQuestion, std::vector<std::string>{row.verdict}) << "the verdict came after the save question";
    EXPECT_EQ(Main().EditText(Box::ConductionType), row.verdict);
}

INSTANTIATE_TEST_SUITE_P(Verdicts, SampleInputVerdict,
                         ::testing::Values(VerdictRow{"NType", 0, {"39", "1e16"}, "ｎ 型"},
                                           VerdictRow{"PType", 1, {"39", "1e15", "45", "1e16"}, "ｐ 型"},
                                           VerdictRow{"Intrinsic", -1, {}, "真 性"}),
                         test::ByName());

// The save writes the boxes' texts as typed, not the numbers they stand for; the load puts
// them back into the boxes of the saved mode, selects it and shows its box.
TEST_F(SampleInputTest, SaveAndLoadCarryTheTextsAsTyped)
{
    const std::vector<std::string> typed{"33.0", "6.0e15", "72", "7E15", "54", "8e+14", "88.00", "0.9e15"};
    SetMode(2, typed);
    messages.Expect(SaveQuestion, "お知らせ", MessageButtons::YesNo, MessageAnswer::Yes, "mainWindow");
    Press(Main(), "runButton");
    const std::string verdict = Main().EditText(Box::ConductionType);
    messages.Expect("saveが終了しました", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    Press(Windows().Save(), "okButton");

    SetMode(0, {"39", "1e16"});
    SpoilEveryParameterBox();
    Main().SetEditText(Box::ConductionType, "不 明");
    Load("0");

    EXPECT_EQ(Main().DopingModeIndex(), 2);
    EXPECT_EQ(ShownBoxes(Main()), "3");
    for (const auto& [box, text] : ParameterBoxTexts(2, typed))
        EXPECT_EQ(Main().EditText(box), text) << "box " << BoxNumber(box);
    EXPECT_EQ(Main().EditText(Box::OneDonorLevel), "x1") << "a box of another mode changed";
    EXPECT_EQ(Main().EditText(Box::ConductionType), verdict);
}

// Full-width digits committed by an input method stand in the box as typed, and the
// refusal quotes them so: the message shows the text the person sees.
TEST_F(SampleInputTest, FullWidthDigitsFromTheInputMethodAreQuotedAsTyped)
{
    Main().SetDopingModeIndex(0);
    auto& edit = Child<QLineEdit>(Main(), "oneDonorLevelEdit");
    edit.setFocus();
    edit.selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("４５"));
    QCoreApplication::sendEvent(&edit, &commit);
    ASSERT_EQ(Main().EditText(Box::OneDonorLevel), "４５");

    ExpectRefusal("４５");
    Press(Main(), "runButton");
    EXPECT_EQ(SeriesCounts(Main()), Six(0));
}

} // namespace
} // namespace fermisim
