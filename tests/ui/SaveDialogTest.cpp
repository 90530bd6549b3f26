#include "UiFixture.h"

#include "support/CaseNames.h"

#include "files/resultset/ResultFiles.h"
#include "files/text/ShiftJis.h"
#include "base/Errors.h"
#include "ui/SampleBoxes.h"
#include "support/PlainMainWindow.h"
#include "ui/widgets/Fonts.h"
#include "ui/SampleInput.h"
#include "ui/SaveDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fermisim {
namespace {

constexpr const char* OutOfRangeText = "ファイルが規定の範囲を超えています！";
constexpr const char* Overwrite = "ファイルが存在しています。上書きしますか？";
constexpr const char* Warning = "警告";
constexpr const char* Owner = "saveDialog";

// File number, sample name, material and comment: the dialog's four boxes and the main
// window's boxes they are copied to.
using Identification = std::array<std::string, 4>;
constexpr std::array<Box, 4> MainWindowBoxes{Box::SampleNumber, Box::SampleName, Box::Material, Box::Comment};

// The main window as the save dialog sees it: plain boxes that the confirmed values reach,
// a result to save, and a record of every write the dialog asked for. A write saves the
// result under the boxes' texts; the message the main window shows after it is the main
// window's, tested with the window.
struct SavingWindow {
    // The moment a write ran: the sample number in the window's box, what the user saw and
    // whether it was to replace an existing set.
    struct Call {
        std::string sampleNumber;
        bool mainWindowEnabled;
        bool dialogVisible;
        ExistingSet existing = ExistingSet::Replace;
    };

    PlainMainWindow view;
    // What a save writes; without rows the data files hold zeros.
    SweepResult result;
    bool enabled = true;
    // Runs at the start of every write, before the set's lock is taken: another program's
    // save that gets there first, for instance.
    std::function<void()> beforeSave;
    std::vector<Call> saves;
};

class SaveDialogTest : public UiFixture {
protected:
    // The dialog as OpenSaveDialog leaves it: filled, shown, the main window disabled.
    void SetUp() override
    {
        UiFixture::SetUp();
        target = std::make_unique<SavingWindow>();
        dialog = std::make_unique<SaveDialog>(WorkingFolder(), messages);
        QObject::connect(dialog.get(), &SaveDialog::IdentificationConfirmed, [this](const SetIdentification& confirmed) {
            SetMainWindowTexts({confirmed.number, confirmed.sampleName, confirmed.material, confirmed.comment});
        });
        QObject::connect(dialog.get(), &SaveDialog::Closed, [this] { target->enabled = true; });
        Open();
    }

    // Opens the dialog from the window's boxes as the main window does, and disables the window.
    void Open()
    {
        const Identification shown = MainWindowTexts();
        dialog->Open({shown[0], shown[1], shown[2], shown[3]}, [this](const SetIdentification&, ExistingSet existing) {
            target->saves.push_back({target->view.EditText(Box::SampleNumber), target->enabled, dialog->isVisible(),
                                     existing});
            if (target->beforeSave)
                target->beforeSave();
            Store().SaveData(HeaderOfBoxes(target->view, target->result.model), target->result.rows, existing);
        });
        target->enabled = false;
    }

    void TearDown() override
    {
        dialog.reset();
        target.reset();
        UiFixture::TearDown();
    }

    template <typename Widget = QWidget>
    Widget& Control(const char* name) const
    {
        return test::Child<Widget>(*dialog, name);
    }

    std::string Text(const char* name) const { return Control<QLineEdit>(name).text().toStdString(); }
    void Click(const char* button) { Control<QPushButton>(button).click(); }

    Identification DialogTexts() const { return {Text("numberEdit"), Text("sampleNameEdit"), Text("materialEdit"), Text("commentEdit")}; }

    void Fill(const Identification& values)
    {
        const char* edits[] = {"numberEdit", "sampleNameEdit", "materialEdit", "commentEdit"};
        for (std::size_t i = 0; i < values.size(); ++i)
            Control<QLineEdit>(edits[i]).setText(QString::fromStdString(values[i]));
    }

    Identification MainWindowTexts() const
    {
        Identification texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = target->view.EditText(MainWindowBoxes[i]);
        return texts;
    }

    void SetMainWindowTexts(const Identification& values)
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            target->view.SetEditText(MainWindowBoxes[i], values[i]);
    }

    std::filesystem::path DataFolder() const { return WorkingFolder() / "data"; }

    // The names of everything in data/.
    std::set<std::string> DataFolderNames() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The eleven file names of result set `number`.
    static std::set<std::string> SetNames(const std::string& number)
    {
        std::set<std::string> names{"data" + number + "_00.dat"};
        for (int k = 1; k <= DataFileCount; ++k)
            names.insert("data" + number + "_" + std::to_string(k) + ".dat");
        return names;
    }

    void WriteDataFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream file(DataFolder() / name, std::ios::binary | std::ios::trunc);
        file << bytes;
    }

    std::string ReadDataFile(const std::string& name) const
    {
        std::ifstream file(DataFolder() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // The header lines of result set `number`, decoded.
    std::vector<std::string> HeaderLines(const std::string& number) const
    {
        return ReadHeaderLines(HeaderFilePath(WorkingFolder(), number), 100).value_or(std::vector<std::string>{});
    }

    void ExpectClosed() const
    {
        EXPECT_TRUE(dialog->isHidden());
        EXPECT_TRUE(target->enabled) << "the main window stays disabled";
    }

    void ExpectStillOpen() const
    {
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(target->enabled) << "the main window was enabled with the dialog open";
    }

    std::unique_ptr<SavingWindow> target;
    std::unique_ptr<SaveDialog> dialog;
};

struct DesignedControl {
    const char* name;
    const char* parent;
    const char16_t* text;
};

const DesignedControl DesignedControls[] = {
    {"titleBar", "saveDialog", u""},
    {"titleLabel", "titleBar", u" SaveDialog"},
    {"saveItemsGroup", "saveDialog", u"SAVE項目"},
    {"numberLabel", "saveItemsGroup", u"SaveするファイルNoは"},
    {"numberEdit", "saveItemsGroup", u"0"},
    {"numberSuffix", "saveItemsGroup", u"です。"},
    {"numberRangeLabel", "saveItemsGroup", u"（０～１０までの範囲）"},
    {"materialLabel", "saveItemsGroup", u"素材名は"},
    {"materialEdit", "saveItemsGroup", u""},
    {"materialSuffix", "saveItemsGroup", u"です。"},
    {"sampleNameLabel", "saveItemsGroup", u"試料名は"},
    {"sampleNameEdit", "saveItemsGroup", u""},
    {"sampleNameSuffix", "saveItemsGroup", u"です。"},
    {"commentLabel", "saveItemsGroup", u"コメントは"},
    {"commentEdit", "saveItemsGroup", u""},
    {"commentSuffix", "saveItemsGroup", u"です。"},
    {"okButton", "saveItemsGroup", u"O \u3000K"},
    {"cancelButton", "saveItemsGroup", u"キャンセル"},
};

QString TextOf(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return edit->text();
    if (const auto* button = qobject_cast<const QPushButton*>(&widget))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
        return box->title();
    throw std::logic_error("no text on " + widget.objectName().toStdString());
}

TEST_F(SaveDialogTest, DesignedWindowHiddenUntilOpened)
{
    const SaveDialog fresh(WorkingFolder(), messages);
    EXPECT_EQ(fresh.objectName(), QStringLiteral("saveDialog"));
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("SaveDialog"));
    EXPECT_TRUE(fresh.isWindow());
    EXPECT_TRUE(fresh.windowFlags() & Qt::FramelessWindowHint) << "the dialog has no border and no title bar";
    EXPECT_TRUE(fresh.isHidden());
    EXPECT_EQ(fresh.pos(), QPoint(344, 297));
    EXPECT_EQ(fresh.size(), QSize(572, 176));
    EXPECT_FALSE(fresh.overwriteConfirmed);
    EXPECT_EQ(fresh.font().family(), CommonFont().family());
    EXPECT_EQ(fresh.font().pixelSize(), 12);

    for (const DesignedControl& control : DesignedControls) {
        const auto& widget = test::Child(fresh, control.name);
        EXPECT_EQ(widget.parentWidget()->objectName(), QString::fromLatin1(control.parent)) << control.name;
        EXPECT_EQ(TextOf(widget), QString::fromUtf16(control.text)) << control.name;
    }
}

// White letters on navy in a 15 px font over the desktop colour; the working controls on
// button face.
TEST_F(SaveDialogTest, TitleStripAndColours)
{
    const QPalette system = QApplication::palette();
    const auto& title = Control<QLabel>("titleLabel");
    EXPECT_TRUE(title.autoFillBackground());
    EXPECT_EQ(title.palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(title.palette().color(QPalette::WindowText), system.color(QPalette::Base));
    EXPECT_EQ(title.font().pixelSize(), 15);
    EXPECT_EQ(title.font().family(), CommonFont().family());

    const auto& items = Control<QGroupBox>("saveItemsGroup");
    EXPECT_TRUE(items.autoFillBackground());
    EXPECT_EQ(items.palette().color(QPalette::Window), system.color(QPalette::Button));
    EXPECT_NE(dialog->palette().color(QPalette::Window), system.color(QPalette::Button));
    EXPECT_EQ(Control<QGroupBox>("titleBar").palette().color(QPalette::Window),
              dialog->palette().color(QPalette::Window));
    EXPECT_EQ(Control<QLabel>("numberLabel").font().pixelSize(), 12);
}

// Enter presses O K, yet neither button is drawn with the frame of a default button.
TEST_F(SaveDialogTest, PlainSingleLineBoxesAndButtonsWithoutDefaultFrame)
{
    for (const char* name : {"numberEdit", "sampleNameEdit", "materialEdit", "commentEdit"}) {
        const auto& edit = Control<QLineEdit>(name);
        EXPECT_EQ(edit.inputMask(), QString()) << name;
        EXPECT_EQ(edit.echoMode(), QLineEdit::Normal) << name;
        EXPECT_FALSE(edit.isReadOnly()) << name;
    }
    for (const char* name : {"okButton", "cancelButton"}) {
        EXPECT_FALSE(Control<QPushButton>(name).isDefault()) << name;
        EXPECT_FALSE(Control<QPushButton>(name).autoDefault()) << name;
    }
}

TEST_F(SaveDialogTest, TabKeyRunsThroughTheBoxesThenTheButtons)
{
    Control("numberEdit").setFocus();
    ASSERT_EQ(dialog->focusWidget(), &Control("numberEdit"));
    const char* order[] = {"sampleNameEdit", "materialEdit", "commentEdit", "okButton", "cancelButton", "numberEdit"};
    for (const char* next : order) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog->focusWidget(), &tab);
        ASSERT_NE(dialog->focusWidget(), nullptr);
        EXPECT_EQ(dialog->focusWidget()->objectName().toStdString(), next);
    }
}

// Return and Enter (the keypad's too) press O K from a box, Escape presses キャンセル from
// anywhere; a focused button takes Return as it takes the space bar.
TEST_F(SaveDialogTest, EnterConfirmsAndEscapeCancels)
{
    struct Case {
        const char* focused;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool saved;
    };
    const Case cases[] = {
        {"numberEdit", Qt::Key_Return, Qt::NoModifier, true},
        {"commentEdit", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"okButton", Qt::Key_Return, Qt::NoModifier, true},
        {"cancelButton", Qt::Key_Return, Qt::NoModifier, false},
        {"numberEdit", Qt::Key_Escape, Qt::NoModifier, false},
        {"sampleNameEdit", Qt::Key_Escape, Qt::NoModifier, false},
        {"okButton", Qt::Key_Escape, Qt::NoModifier, false},
    };
    int number = 0;
    for (const Case& row : cases) {
        const std::string typed = std::to_string(number++);
        SetMainWindowTexts({"10", "前の試料", "Ge", "前のコメント"});
        Open();
        Fill({typed, "試料", "Si", "コメント"});
        const std::size_t savesBefore = target->saves.size();
        Control(row.focused).setFocus();
        ASSERT_EQ(dialog->focusWidget(), &Control(row.focused));

        QKeyEvent press(QEvent::KeyPress, row.key, row.modifiers);
        QCoreApplication::sendEvent(&Control(row.focused), &press);
        QKeyEvent release(QEvent::KeyRelease, row.key, row.modifiers);
        QCoreApplication::sendEvent(&Control(row.focused), &release);

        const std::string what = std::string(row.focused) + " key " + std::to_string(row.key);
        ExpectClosed();
        EXPECT_EQ(target->saves.size(), savesBefore + (row.saved ? 1 : 0)) << what;
        const Identification typedTexts{typed, "試料", "Si", "コメント"};
        const Identification earlierTexts{"10", "前の試料", "Ge", "前のコメント"};
        EXPECT_EQ(MainWindowTexts(), row.saved ? typedTexts : earlierTexts) << what;
    }
}

// A held Return is one confirm; a key with Ctrl or Alt is no Enter or Escape of the dialog.
TEST_F(SaveDialogTest, HeldOrModifiedKeysPressNothing)
{
    Fill({"3", "試料", "Si", "コメント"});
    Control("numberEdit").setFocus();
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&Control("numberEdit"), &repeated);
    for (const Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            QKeyEvent press(QEvent::KeyPress, key, modifier);
            QCoreApplication::sendEvent(&Control("numberEdit"), &press);
        }
    }
    ExpectStillOpen();
    EXPECT_TRUE(target->saves.empty());
}

// Number, sample name, material and comment come from the main window's boxes.
TEST_F(SaveDialogTest, OpenFillsTheBoxesFromTheMainWindow)
{
    EXPECT_EQ(DialogTexts(), (Identification{"0", "Si＿No０と呼ぶ", "Si", "コメント：とりあえずの試料です"}));
    EXPECT_TRUE(dialog->isVisible());

    Fill({"9", "typed", "typed", "typed"});
    Click("cancelButton");
    const Identification mainWindow{"7", "試料 B", "GaAs", "二度目"};
    SetMainWindowTexts(mainWindow);
    Open();
    EXPECT_EQ(DialogTexts(), mainWindow);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(target->saves.empty());
}

enum class Outcome { Saved, OutOfRange, NotAnInteger };

struct NumberCase {
    const char* text;
    Outcome outcome;
};

class SaveDialogNumber : public SaveDialogTest, public ::testing::WithParamInterface<NumberCase> {};

// Every value reaches the main window before the number is checked; an accepted number
// names the set exactly as typed.
TEST_P(SaveDialogNumber, NumberIsCheckedThenTheSetSavedUnderTheTextAsTyped)
{
    const NumberCase& row = GetParam();
    const Identification typed{row.text, "試料名 Z", "Ge", "コメント：境界"};
    Fill(typed);
    switch (row.outcome) {
    case Outcome::Saved:
        break;
    case Outcome::OutOfRange:
        messages.Expect(OutOfRangeText, Warning, MessageButtons::Ok, MessageAnswer::Ok, Owner);
        break;
    case Outcome::NotAnInteger:
        messages.Expect("'" + std::string(row.text) + "' は整数ではありません", ProgramTitle, MessageButtons::Ok,
                        MessageAnswer::Ok, Owner);
        break;
    }

    Click("okButton");

    EXPECT_EQ(MainWindowTexts(), typed);
    if (row.outcome == Outcome::Saved) {
        ExpectClosed();
        EXPECT_EQ(DataFolderNames(), SetNames(row.text));
        ASSERT_EQ(target->saves.size(), 1u);
        EXPECT_EQ(target->saves[0].sampleNumber, row.text);
        EXPECT_FALSE(target->saves[0].mainWindowEnabled) << "the save runs with the main window disabled";
        EXPECT_TRUE(target->saves[0].dialogVisible) << "the dialog went before the save was done";
        EXPECT_FALSE(dialog->overwriteConfirmed) << "no overwrite question was asked";
        EXPECT_EQ(target->saves[0].existing, ExistingSet::Keep) << "unasked, the save may not replace a set";
        const std::vector<std::string> header = HeaderLines(row.text);
        ASSERT_GE(header.size(), 5u);
        EXPECT_EQ(header[1], std::string("%FileNo ") + row.text);
        EXPECT_EQ(header[2], "%試料名試料名 Z");
        EXPECT_EQ(header[3], "%素材名Ge");
        EXPECT_EQ(header[4], "%コメント： コメント：境界");
    } else {
        ExpectStillOpen();
        EXPECT_TRUE(DataFolderNames().empty());
        EXPECT_TRUE(target->saves.empty());
        EXPECT_EQ(DialogTexts(), typed) << "the dialog keeps the refused values for correction";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SaveDialogNumber,
                         ::testing::Values(NumberCase{"0", Outcome::Saved}, NumberCase{"10", Outcome::Saved},
                                           NumberCase{"5", Outcome::Saved},
                                           // the name keeps the text: data05_*, not data5_*
                                           NumberCase{"05", Outcome::Saved}, NumberCase{"+3", Outcome::Saved},
                                           NumberCase{"-0", Outcome::Saved}, NumberCase{" 7", Outcome::Saved},
                                           NumberCase{"-1", Outcome::OutOfRange},
                                           NumberCase{"11", Outcome::OutOfRange},
                                           NumberCase{"2147483647", Outcome::OutOfRange},
                                           NumberCase{"-2147483648", Outcome::OutOfRange},
                                           NumberCase{"abc", Outcome::NotAnInteger},
                                           NumberCase{"", Outcome::NotAnInteger},
                                           NumberCase{"1.5", Outcome::NotAnInteger},
                                           NumberCase{"3 ", Outcome::NotAnInteger},
                                           NumberCase{"０", Outcome::NotAnInteger},
                                           NumberCase{"2147483648", Outcome::NotAnInteger}),
    [](const auto& row) { return test::ReadableName(row.param.text); });

// A refused number can be corrected in the open dialog and confirmed again.
TEST_F(SaveDialogTest, CorrectedNumberIsSavedOnTheNextConfirm)
{
    Fill({"12", "s", "m", "c"});
    messages.Expect(OutOfRangeText, Warning, MessageButtons::Ok, MessageAnswer::Ok, Owner);
    Click("okButton");
    ASSERT_TRUE(dialog->isVisible());

    Control<QLineEdit>("numberEdit").setText(QStringLiteral("2"));
    Click("okButton");
    ExpectClosed();
    EXPECT_EQ(DataFolderNames(), SetNames("2"));
    EXPECT_EQ(MainWindowTexts(), (Identification{"2", "s", "m", "c"}));
}

struct ExistingHeader {
    const char* description;
    std::string bytes;
    bool present;
};

class SaveDialogExistingHeader : public SaveDialogTest, public ::testing::WithParamInterface<ExistingHeader> {};

// The set is there when anything stands at its header file's path, even an empty file or
// one whose first byte ends it: the question protects it. Asked, No writes nothing and
// still closes the dialog.
TEST_P(SaveDialogExistingHeader, OverwriteQuestionForAnyHeaderFile)
{
    const ExistingHeader& row = GetParam();
    WriteDataFile("data4_00.dat", row.bytes);
    Fill({"4", "新しい試料", "Si", "上書き"});
    if (row.present)
        messages.Expect(Overwrite, Warning, MessageButtons::YesNo, MessageAnswer::No, Owner);

    Click("okButton");

    ExpectClosed();
    EXPECT_EQ(MainWindowTexts(), (Identification{"4", "新しい試料", "Si", "上書き"}));
    if (row.present) {
        EXPECT_TRUE(target->saves.empty());
        EXPECT_EQ(ReadDataFile("data4_00.dat"), row.bytes) << "the declined header was changed";
        EXPECT_EQ(DataFolderNames(), std::set<std::string>{"data4_00.dat"});
    } else {
        EXPECT_EQ(target->saves.size(), 1u);
        EXPECT_EQ(DataFolderNames(), SetNames("4"));
        EXPECT_EQ(HeaderLines("4").at(2), "%試料名新しい試料");
    }
    EXPECT_FALSE(dialog->overwriteConfirmed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveDialogExistingHeader,
    ::testing::Values(ExistingHeader{"empty", "", true},
                      // text mode: 0x1A ends the file before its first line
                      ExistingHeader{"end-of-file marker first", "\x1a%CODE:2456\r\n", true},
                      ExistingHeader{"an empty first line", "\r\n", true},
                      ExistingHeader{"a line feed only", "\n", true},
                      ExistingHeader{"one line without a line end", "%CODE:2456", true},
                      ExistingHeader{"not a header at all", "anything\r\n", true},
                      // read whole: no limit of 499 characters on the first line
                      ExistingHeader{"a 600-character first line", std::string(600, 'x') + "\r\n", true}),
    [](const auto& row) { return test::DescriptionName(row.param.description); });

// A header file that is a link to nothing still names a set someone keeps: No leaves the
// link and writes nothing.
TEST_F(SaveDialogTest, DanglingHeaderLinkIsAnExistingSet)
{
    std::filesystem::create_symlink(WorkingFolder() / "elsewhere" / "data4_00.dat", DataFolder() / "data4_00.dat");
    Fill({"4", "s", "m", "c"});
    messages.Expect(Overwrite, Warning, MessageButtons::YesNo, MessageAnswer::No, Owner);

    Click("okButton");

    ExpectClosed();
    EXPECT_TRUE(target->saves.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(DataFolder() / "data4_00.dat"));
    EXPECT_EQ(DataFolderNames(), std::set<std::string>{"data4_00.dat"});
}

TEST_F(SaveDialogTest, ExistingResultSetIsReplacedOnYes)
{
    std::filesystem::copy_file(test::FixturePath("results/header_mode0_design.dat"),
                               DataFolder() / "data6_00.dat");
    for (int row = 0; row < SweepPointCount; ++row)
        target->result.rows.push_back(RowFromStoredValues(10.0 + 0.1 * row, 0, 0, 0));
    Fill({"6", "置き換え", "SiC", "二回目の保存"});
    messages.Expect(Overwrite, Warning, MessageButtons::YesNo, MessageAnswer::Yes, Owner);

    Click("okButton");

    ExpectClosed();
    EXPECT_TRUE(dialog->overwriteConfirmed);
    ASSERT_EQ(target->saves.size(), 1u);
    EXPECT_TRUE(target->saves[0].dialogVisible);
    EXPECT_EQ(target->saves[0].existing, ExistingSet::Replace);
    EXPECT_EQ(DataFolderNames(), SetNames("6"));
    const std::vector<std::string> header = HeaderLines("6");
    ASSERT_GE(header.size(), 5u);
    EXPECT_EQ(header[2], "%試料名置き換え");
    EXPECT_EQ(header[3], "%素材名SiC");
    EXPECT_EQ(header[4], "%コメント： 二回目の保存");
    EXPECT_EQ(ReadDataFile("data6_1.dat").substr(0, 13), "10 0 0 0\r\n10.") << "the result's rows were written";
}

class SaveDialogSetAppearing : public SaveDialogTest, public ::testing::WithParamInterface<MessageAnswer> {};

// Another window saves set 4 after the dialog found the number free and before its own save
// takes the set's lock: the question comes then. No keeps the other set and closes the
// dialog as a No always does; Yes replaces it.
TEST_P(SaveDialogSetAppearing, IsAskedAboutBeforeItIsReplaced)
{
    const MessageAnswer answer = GetParam();
    PlainMainWindow otherWindow;
    otherWindow.SetEditText(Box::SampleNumber, "4");
    otherWindow.SetEditText(Box::Comment, "別の窓の保存");
    bool otherSaved = false;
    target->beforeSave = [&] {
        if (otherSaved)
            return;
        otherSaved = true;
        ResultStore(WorkingFolder()).SaveData(HeaderOfBoxes(otherWindow, CarrierModel{}), {});
    };
    Fill({"4", "この窓の試料", "Si", "この窓の保存"});
    messages.Expect(Overwrite, Warning, MessageButtons::YesNo, answer, Owner);

    Click("okButton");

    ExpectClosed();
    EXPECT_EQ(dialog->overwriteConfirmed, answer == MessageAnswer::Yes);
    EXPECT_EQ(DataFolderNames(), SetNames("4"));
    const std::vector<std::string> header = HeaderLines("4");
    ASSERT_GE(header.size(), 5u);
    if (answer == MessageAnswer::Yes) {
        ASSERT_EQ(target->saves.size(), 2u);
        EXPECT_EQ(target->saves[1].existing, ExistingSet::Replace);
        EXPECT_EQ(header[4], "%コメント： この窓の保存");
    } else {
        EXPECT_EQ(target->saves.size(), 1u);
        EXPECT_EQ(header[4], "%コメント： 別の窓の保存") << "the other window's set was replaced";
    }
    EXPECT_EQ(target->saves.at(0).existing, ExistingSet::Keep);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveDialogSetAppearing, ::testing::Values(MessageAnswer::No, MessageAnswer::Yes),
                         [](const auto& row) { return std::string(row.param == MessageAnswer::Yes ? "Yes" : "No"); });

// Cancel copies nothing, writes nothing and clears the last overwrite answer.
TEST_F(SaveDialogTest, CancelLeavesTheMainWindowAsItWas)
{
    WriteDataFile("data1_00.dat", "%CODE:2456\r\n");
    Fill({"1", "a", "b", "c"});
    messages.Expect(Overwrite, Warning, MessageButtons::YesNo, MessageAnswer::Yes, Owner);
    Click("okButton");
    ASSERT_TRUE(dialog->overwriteConfirmed);
    const std::set<std::string> filesBefore = DataFolderNames();
    const Identification before = MainWindowTexts();

    Open();
    Fill({"8", "捨てる名前", "捨てる素材", "捨てるコメント"});
    Click("cancelButton");

    ExpectClosed();
    EXPECT_FALSE(dialog->overwriteConfirmed);
    EXPECT_EQ(MainWindowTexts(), before);
    EXPECT_EQ(DataFolderNames(), filesBefore);
    EXPECT_EQ(target->saves.size(), 1u);
    EXPECT_EQ(DialogTexts(), (Identification{"8", "捨てる名前", "捨てる素材", "捨てるコメント"}))
        << "the boxes keep what was typed until the next Open";
}

// A save that fails is reported and leaves the dialog open, the main window disabled, so
// that the user can try again.
TEST_F(SaveDialogTest, FailedSaveKeepsTheDialogOpenForAnotherTry)
{
    // A folder where the header file belongs: it occupies the number, and nothing can be
    // written over it.
    std::filesystem::create_directory(DataFolder() / "data3_00.dat");
    Fill({"3", "s", "m", "c"});
    std::string failure;
    try {
        PlainMainWindow probe;
        probe.SetEditText(Box::SampleNumber, "3");
        ResultStore(WorkingFolder()).SaveData(HeaderOfBoxes(probe, CarrierModel{}), {});
    } catch (const FileError& error) {
        failure = error.what();
    }
    ASSERT_FALSE(failure.empty()) << "the save into a folder did not fail";
    messages.Expect(Overwrite, Warning, MessageButtons::YesNo, MessageAnswer::Yes, Owner);
    messages.Expect(failure, ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok, Owner);

    Click("okButton");

    ExpectStillOpen();
    EXPECT_EQ(target->saves.size(), 1u);
    EXPECT_EQ(DataFolderNames(), std::set<std::string>{"data3_00.dat"});
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder() / "data3_00.dat"));

    std::filesystem::remove(DataFolder() / "data3_00.dat");
    Click("okButton");
    ExpectClosed();
    EXPECT_EQ(DataFolderNames(), SetNames("3"));
}

struct Paste {
    const char16_t* before; // the box's text, the cursor at '|'
    const char16_t* pasted;
    const char16_t* after;  // the box's text and cursor afterwards
};

// Whatever is pasted arrives without its line breaks, and nothing else is held back.
const Paste Pastes[] = {
    {u"|", u"a\nb", u"ab|"},
    {u"|", u"a\r\nb\rc\n", u"abc|"},
    {u"x|y", u"a\nb", u"xab|y"},
    {u"|", u"\r\n", u"|"},
    {u"末尾|", u"\t全角\u3000空白 %;,", u"末尾\t全角\u3000空白 %;,|"},
    {u"|", u"コメント：とりあえずの試料です", u"コメント：とりあえずの試料です|"},
};

TEST_F(SaveDialogTest, PastedLineBreaksDoNotEnterTheBoxes)
{
    for (const char* name : {"numberEdit", "sampleNameEdit", "materialEdit", "commentEdit"}) {
        auto& edit = Control<QLineEdit>(name);
        for (const Paste& row : Pastes) {
            const QString before = QString::fromUtf16(row.before);
            edit.setText(QString(before).remove(QLatin1Char('|')));
            edit.setCursorPosition(static_cast<int>(before.indexOf(QLatin1Char('|'))));
            QApplication::clipboard()->setText(QString::fromUtf16(row.pasted));
            edit.paste();
            QString after = edit.text();
            after.insert(edit.cursorPosition(), QLatin1Char('|'));
            EXPECT_EQ(after.toStdString(), QString::fromUtf16(row.after).toStdString()) << name;
        }
    }
}

// A comment pasted from several lines is saved on the one header line it belongs to.
TEST_F(SaveDialogTest, PastedCommentStaysOnOneHeaderLine)
{
    Fill({"2", "s", "m", ""});
    QApplication::clipboard()->setText(QStringLiteral("一行目\r\n二行目\r\n"));
    Control<QLineEdit>("commentEdit").paste();
    Click("okButton");

    ExpectClosed();
    const std::vector<std::string> header = HeaderLines("2");
    // Mode 0: code, four identification lines, mode, two parameters, conduction type.
    ASSERT_EQ(header.size(), 9u);
    EXPECT_EQ(header[4], "%コメント： 一行目二行目");
    EXPECT_EQ(header[8], "%ｐｎ判定 " + DesignText(Box::ConductionType));
}

} // namespace
} // namespace fermisim
