// A header text that the file cannot hold, refused by the save and shown by the main window
// naming the box that holds it; nothing is written.

#include "MainWindowLookup.h"
#include "UiFixture.h"

#include "support/CaseNames.h"
#include "support/FileBytes.h"
#include "support/PlainMainWindow.h"

#include "files/resultset/ResultStore.h"
#include "ui/SampleInput.h"
#include "ui/SaveDialog.h"
#include "ui/SaveRefusalText.h"

#include <QLineEdit>

#include <string>

namespace fermisim {
namespace {

// One refused header text: the box it goes into, the doping mode the window is in, and the exact
// message the user should read.
struct RefusalRow {
    const char* name;
    // The same index is given to the window and to SaveRefusalText, so the caption in the message
    // belongs to the boxes of that mode.
    int mode;
    Box box;
    std::string text;
    std::string message;
};

class SaveRefusal : public UiFixture, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(SaveRefusal, NamesTheBoxByItsCaption)
{
    const RefusalRow& row = GetParam();
    PlainMainWindow boxes;
    boxes.SetDopingModeIndex(row.mode);
    boxes.SetEditText(row.box, row.text);
    try {
        // The header is built from the window's boxes with a default CarrierModel and saved with
        // no rows, so only the header text can make the save fail.
        Store().SaveData(HeaderOfBoxes(boxes, CarrierModel{}), {});
        // Reaching this line means the save went through instead of throwing HeaderTextRefused.
        FAIL() << "saved";
    } catch (const HeaderTextRefused& refusal) {
        EXPECT_EQ(SaveRefusalText(refusal, row.mode), row.message);
    }
    // The data folder is still empty, so a refused save writes nothing, not even part of a file.
    EXPECT_EQ(test::FolderEntries(WorkingFolder() / "data"), std::vector<std::string>{});
}

// 131060 zeros and a final '1' make 131061 ASCII characters, one byte each in Shift-JIS, which is
// 12 bytes over the 131049-byte limit the message names.
const std::string LongNumber = std::string(131060, '0') + "1";

INSTANTIATE_TEST_SUITE_P(
    Texts, SaveRefusal,
    ::testing::Values(
        RefusalRow{"SampleName", 0, Box::SampleName, "試料😀", "試料名に Shift-JIS で保存できない文字「😀」があります。保存を中止しました"},
        RefusalRow{"Comment", 0, Box::Comment, "波〰線", "コメントに Shift-JIS で保存できない文字「〰」があります。保存を中止しました"},
        RefusalRow{"Material", 0, Box::Material, "Sié", "素材名に Shift-JIS で保存できない文字「é」があります。保存を中止しました"},
        RefusalRow{"OneDonorDensity", 0, Box::OneDonorDensity, "1e16€",
                   "ドナー密度（1/ｃm＾3）に Shift-JIS で保存できない文字「€」があります。保存を中止しました"},
        RefusalRow{"PairAcceptorDensity", 1, Box::PairAcceptorDensity, "1e15€",
                   "アクセプタ濃度（1/ｃm＾3）に Shift-JIS で保存できない文字「€」があります。保存を中止しました"},
        RefusalRow{"SecondAcceptorLevel", 2, Box::Acceptor2Level, "１００℃✓",
                   "アクセプタ２準位（meV）に Shift-JIS で保存できない文字「✓」があります。保存を中止しました"},
        RefusalRow{"ConductionType", 1, Box::ConductionType, "ｎ 型😀",
                   "ｐｎ 判定に Shift-JIS で保存できない文字「😀」があります。保存を中止しました"},
        RefusalRow{"LineBreakInComment", 2, Box::Comment, "前\n後",
                   "コメントに保存できない制御文字（U+000A）があります。保存を中止しました"},
        RefusalRow{"LongSampleName", 0, Box::SampleName, std::string(257, 'x'),
                   "試料名が長すぎます（256 文字まで）。保存を中止しました"},
        RefusalRow{"LongSecondAcceptorDensity", 2, Box::Acceptor2Density, LongNumber,
                   "アクセプタ２濃度（1/ｃm＾3）が長すぎます（Shift-JIS で 131049 バイトまで）。保存を中止しました"}),
    test::ByName());

constexpr const char* SaveQuestion = "計算が終了しました。SAVEしますか？";

using SaveDialogRefusal = UiFixture;

// The save dialog's OK after a run: the refusal in the window's words, nothing written, the
// dialog open for another try.
TEST_F(SaveDialogRefusal, ShowsItInTheWindowsWords)
{
    // The answer is scripted before the run button is pressed, because the question comes up
    // during the press; answering Yes opens the save dialog.
    messages.Expect(SaveQuestion, "お知らせ", MessageButtons::YesNo, MessageAnswer::Yes, "mainWindow");
    Press(Main(), "runButton");
    ASSERT_TRUE(Windows().Save().isVisible());
    test::Child<QLineEdit>(Windows().Save(), "sampleNameEdit").setText(QString::fromUtf8("試料😀"));

    // The refusal uses the program title and only an OK button, unlike the question before it.
    messages.Expect("試料名に Shift-JIS で保存できない文字「😀」があります。保存を中止しました", ProgramTitle,
                    MessageButtons::Ok, MessageAnswer::Ok);
    Press(Windows().Save(), "okButton");

    EXPECT_EQ(test::FolderEntries(WorkingFolder() / "data"), std::vector<std::string>{});
    // The dialog stays open, so the user can correct the name and save again.
    EXPECT_TRUE(Windows().Save().isVisible());
}

} // namespace
} // namespace fermisim
