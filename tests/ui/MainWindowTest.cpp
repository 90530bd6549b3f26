/*
 * Google Test cases that check the main window through UiFixture, which supplies the window as
 * Main(), all program windows as Windows(), and a `messages` recorder that scripts and logs
 * message boxes. Each test reaches controls by object name with the helpers of MainWindowLookup.h
 * and compares texts, visibility, selection and sizes against fixed expectations. Several suites
 * are table driven: a row struct describes one case, a WithParamInterface fixture reads it with
 * GetParam(), and INSTANTIATE_TEST_SUITE_P supplies the rows with a name generator that turns each
 * row into a valid test name. The tests cover the design texts, the start state, doping mode
 * switching and clamping, the box-to-edit mapping, and the layout, captions, menus and fonts.
 */
#include "MainWindowLookup.h"
#include "UiFixture.h"

#include "support/CaseNames.h"

#include "ui/SampleBoxes.h"
#include "base/Version.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/AboutDialog.h"
#include "ui/LoadDialog.h"
#include "ui/ReadmeWindow.h"
#include "ui/SaveDialog.h"
#include "ui/ProgressWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace fermisim {
namespace {

// Types text into an edit as key presses, the way a user does.
void Type(QLineEdit& edit, const QString& text)
{
    // Only a key press is sent for each character, with key code 0 and the character as the event
    // text; the edit inserts that text at the cursor, so a selection made beforehand is replaced
    // by the first character.
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(&edit, &press);
    }
}

using MainWindowTest = UiFixture;

// Runs one case per Box value, so a failing edit is reported under its own test name.
class MainWindowDesignText : public UiFixture, public ::testing::WithParamInterface<Box> {};

TEST_P(MainWindowDesignText, EditHoldsTheDesignText)
{
    const Box box = GetParam();
    EXPECT_EQ(Main().EditText(box), DesignText(box)) << "box " << BoxNumber(box);
}

// Names each case after the box number, e.g. box 7 becomes "Box7", because generated names must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(EveryEdit, MainWindowDesignText, ::testing::ValuesIn(AllBoxes()),
                         [](const auto& row) { return "Box" + std::to_string(BoxNumber(row.param)); });

TEST_F(MainWindowTest, CaptionIsTheTitleFollowedByTheVersion)
{
    // The version follows "Ver" directly, with no space between them.
    EXPECT_EQ(Main().windowTitle().toStdString(), std::string("フェルミ準位シミュレータVer") + ProgramVersion);
}

TEST_F(MainWindowTest, StartsInModeZeroWithTheDesignedState)
{
    MainWindow& form = Main();
    EXPECT_EQ(form.DopingModeIndex(), 0);
    EXPECT_EQ(ShownBoxes(form), "1");
    EXPECT_EQ(form.EditText(Box::ConductionType), "不 明");
    EXPECT_EQ(Group(form, "startModeGroup").SelectedIndex(), 0);
    EXPECT_EQ(Group(form, "autoDrawGroup").SelectedIndex(), 0);
    EXPECT_TRUE(Child<QCheckBox>(form, "allowNumberAndNameChangeCheck").isChecked());
    EXPECT_TRUE(Child<QCheckBox>(form, "allowCommentCheck").isChecked());
    // The options pages start hidden, but their current tab is still checked below.
    EXPECT_TRUE(Child(form, "optionsPages").isHidden());
    EXPECT_EQ(Child<QTabWidget>(form, "chartPages").currentWidget()->objectName(),
              QStringLiteral("densityByInverseTemperaturePage"));
    EXPECT_EQ(Child<QTabWidget>(form, "optionsPages").currentWidget()->objectName(), QStringLiteral("sampleSettingsTab"));

    // The window's boxes are the given ones, owned by the window.
    messages.Expect("グラフを消去しますがよろしいですか？", "警告", MessageButtons::YesNo, MessageAnswer::No, "mainWindow");
    // The expected message is answered No, and the message log then shows whether the box was
    // owned by the main window.
    Press(form, "clearButton");
    // ASSERT stops the test before Shown()[0] is indexed when no message appeared.
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].owner, "mainWindow");
}

TEST_F(MainWindowTest, WindowsHaveTheirNamesAndOnlyTheMainWindowEndsTheProgram)
{
    const ProgramWindows& windows = Windows();
    const std::pair<const QWidget*, const char*> named[] = {
        {&windows.Main(), "mainWindow"}, {&windows.About(), "aboutDialog"}, {&windows.Progress(), "progressWindow"},
        {&windows.Save(), "saveDialog"}, {&windows.Load(), "loadDialog"},       {&windows.Readme(), "readmeWindow"},
    };
    for (const auto& [window, name] : named) {
        EXPECT_EQ(window->objectName(), QString::fromLatin1(name));
        EXPECT_TRUE(window->isWindow()) << name;
        EXPECT_TRUE(window->isHidden()) << name;
        // WA_QuitOnClose decides which windows count when Qt quits after the last window closes;
        // only the main window may carry it, so an open dialog or readme window never keeps the
        // program running.
        EXPECT_EQ(window->testAttribute(Qt::WA_QuitOnClose), window == &windows.Main()) << name;
    }
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheProgramWhileTheReadMeWindowIsOpen)
{
    Main().show();
    Windows().Readme().show();
    // The close is queued with a zero timeout so that it runs inside the exec call below and not
    // before the loop exists.
    QTimer::singleShot(0, &Main(), [this] { Main().close(); });
    QTimer stuck;
    stuck.setSingleShot(true);
    // If the loop is still running after 10000 ms, exit code 1 makes the check below fail instead
    // of leaving the test hung.
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stuck.start(10000);
    // exec returns 0 only when the main window's close ended the loop, even though the shown
    // readme window is still open.
    EXPECT_EQ(QApplication::exec(), 0) << "the event loop went on after the main window was closed";
}

// Every mode keeps its own boxes: switching changes only which box is visible.
TEST_F(MainWindowTest, SwitchingModesKeepsEveryTypedText)
{
    MainWindow& form = Main();
    auto* edit1 = &Child<QLineEdit>(form, "oneDonorLevelEdit");
    // With the whole design text selected, the typed "42.5" replaces it instead of being appended
    // to it.
    edit1->selectAll();
    Type(*edit1, QStringLiteral("42.5"));
    // Confirms the typing reached the box before the mode round trip, so a later mismatch points
    // at the switching.
    ASSERT_EQ(form.EditText(Box::OneDonorLevel), "42.5");

    auto* modes = &Child<RadioGroup>(form, "dopingModeGroup");
    // Clicks the radio buttons the way a user does, instead of calling SetDopingModeIndex.
    modes->ItemButton(2)->click();
    EXPECT_EQ(ShownBoxes(form), "3");
    modes->ItemButton(0)->click();
    EXPECT_EQ(ShownBoxes(form), "1");

    EXPECT_EQ(form.EditText(Box::OneDonorLevel), "42.5");
    // Every other box must still hold its design text after the round trip through mode 2.
    for (const Box box : AllBoxes()) {
        if (box != Box::OneDonorLevel) {
            EXPECT_EQ(form.EditText(box), DesignText(box)) << "box " << BoxNumber(box);
        }
    }
}

// One table row: the mode set first, the mode then requested, and the mode index and shown boxes
// expected afterwards.
struct ModeSwitch {
    int from;
    int requested;
    int index;        // the doping mode afterwards
    const char* shown; // the parameter boxes shown afterwards
};

class MainWindowModeSwitch : public UiFixture, public ::testing::WithParamInterface<ModeSwitch> {};

TEST_P(MainWindowModeSwitch, ShowsTheBoxOfTheSelectedMode)
{
    const ModeSwitch& row = GetParam();
    MainWindow& form = Main();
    // Setting `from` first fixes which box is visible before the request, which matters for the
    // negative rows that leave it in place.
    form.SetDopingModeIndex(row.from);
    form.SetDopingModeIndex(row.requested);
    EXPECT_EQ(form.DopingModeIndex(), row.index);
    EXPECT_EQ(ShownBoxes(form), row.shown);
    // The conduction type text is not touched by any mode change in the table.
    EXPECT_EQ(form.EditText(Box::ConductionType), "不 明");
}

// Out-of-range requests clamp or clear: 3 and 99 select the last mode, 2, and show box "3"; any
// negative value, down to INT_MIN, gives index -1 and leaves the box of the `from` mode shown.
INSTANTIATE_TEST_SUITE_P(Table, MainWindowModeSwitch,
                         ::testing::Values(ModeSwitch{0, 1, 1, "2"}, ModeSwitch{0, 2, 2, "3"},
                                           ModeSwitch{2, 0, 0, "1"}, ModeSwitch{1, 2, 2, "3"},
                                           ModeSwitch{0, 3, 2, "3"}, ModeSwitch{1, 99, 2, "3"},
                                           // no selection: the box of the last mode stays
                                           ModeSwitch{1, -1, -1, "2"}, ModeSwitch{2, -5, -1, "3"},
                                           ModeSwitch{0, std::numeric_limits<int>::min(), -1, "1"}),
    [](const auto& row) { return "From" + test::NumberName(row.param.from) + "To" + test::NumberName(row.param.requested); });

// Selecting the selected doping mode again is no choice of a mode: boxes arranged by hand
// against the mode stay as they are.
TEST_F(MainWindowTest, ReselectingTheModeDoesNotSwitchBoxes)
{
    MainWindow& form = Main();
    form.SetDopingModeIndex(1);
    ASSERT_EQ(ShownBoxes(form), "2");
    // Makes the shown boxes disagree with mode 1 on purpose: box 1 visible, box 2 hidden.
    Child(form, "oneDonorGroup").show();
    Child(form, "donorAcceptorGroup").hide();

    // Requesting the current mode again must not rearrange the boxes, so "1" stays the only one
    // shown.
    form.SetDopingModeIndex(1);
    EXPECT_EQ(ShownBoxes(form), "1");
    // Clicking the already checked radio button is treated the same way as reselecting through
    // SetDopingModeIndex.
    Child<RadioGroup>(form, "dopingModeGroup").ItemButton(1)->click();
    EXPECT_EQ(ShownBoxes(form), "1");
    EXPECT_EQ(form.DopingModeIndex(), 1);
}

// One table row: a radio group's object name, the index requested, and the index expected after
// clamping.
struct RadioClamp {
    const char* group;
    int requested;
    int index;
};

class MainWindowRadioClamp : public UiFixture, public ::testing::WithParamInterface<RadioClamp> {};

TEST_P(MainWindowRadioClamp, IndexIsLimitedToTheItems)
{
    const RadioClamp& row = GetParam();
    MainWindow& form = Main();
    auto* radios = &Child<RadioGroup>(form, row.group);
    // The doping mode group is driven through the window, so the window's own index is checked as
    // well; the other groups are driven through RadioGroup::Select.
    if (std::string(row.group) == "dopingModeGroup") {
        form.SetDopingModeIndex(row.requested);
        EXPECT_EQ(form.DopingModeIndex(), row.index);
    } else {
        radios->Select(row.requested);
    }
    EXPECT_EQ(radios->SelectedIndex(), row.index);
    // Exactly one button, the one at the expected index, may be checked; for -1 none may be.
    for (int item = 0; item < radios->Items().size(); ++item)
        EXPECT_EQ(radios->ItemButton(item)->isChecked(), item == row.index) << row.group << " item " << item;
}

// The start mode group has three items, so 7 clamps to 2, and the auto draw group has two, so 2
// clamps to 1; every negative request gives -1.
INSTANTIATE_TEST_SUITE_P(Table, MainWindowRadioClamp,
                         ::testing::Values(RadioClamp{"startModeGroup", 2, 2}, RadioClamp{"startModeGroup", 7, 2},
                                           RadioClamp{"startModeGroup", -1, -1}, RadioClamp{"startModeGroup", -3, -1},
                                           RadioClamp{"dopingModeGroup", 3, 2}, RadioClamp{"dopingModeGroup", -2, -1},
                                           RadioClamp{"autoDrawGroup", 1, 1}, RadioClamp{"autoDrawGroup", 2, 1},
                                           RadioClamp{"autoDrawGroup", -1, -1}, RadioClamp{"autoDrawGroup", -9, -1}),
    [](const auto& row) { return std::string(row.param.group) + "_" + test::NumberName(row.param.requested); });

// Pairs a Box with the object name of the edit that should hold it.
struct NamedBox {
    Box box;
    const char* edit;
};

class MainWindowBox : public UiFixture, public ::testing::WithParamInterface<NamedBox> {};

// Each of the nineteen boxes is the edit of its role: what the window reads and writes as a
// box is what that edit shows.
TEST_P(MainWindowBox, IsTheEditOfItsRole)
{
    const NamedBox& row = GetParam();
    MainWindow& form = Main();
    auto* edit = &Child<QLineEdit>(form, row.edit);
    // Full-width and circled characters check that the text passes unchanged from the window to
    // the edit.
    form.SetEditText(row.box, "試料①　Ｓｉ");
    EXPECT_EQ(edit->text(), QStringLiteral("試料①　Ｓｉ"));
    // Writing straight into the edit and reading through the window checks the mapping in the
    // other direction.
    edit->setText(QStringLiteral("ｐ 型"));
    EXPECT_EQ(form.EditText(row.box), "ｐ 型");
    // Writing one box must leave all the others at their design texts.
    for (const Box other : AllBoxes()) {
        if (other != row.box) {
            EXPECT_EQ(form.EditText(other), DesignText(other)) << "box " << BoxNumber(other);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryBox, MainWindowBox,
    ::testing::Values(NamedBox{Box::OneDonorLevel, "oneDonorLevelEdit"}, NamedBox{Box::OneDonorDensity, "oneDonorDensityEdit"},
                      NamedBox{Box::PairDonorLevel, "pairDonorLevelEdit"},
                      NamedBox{Box::PairDonorDensity, "pairDonorDensityEdit"},
                      NamedBox{Box::PairAcceptorLevel, "pairAcceptorLevelEdit"},
                      NamedBox{Box::PairAcceptorDensity, "pairAcceptorDensityEdit"},
                      NamedBox{Box::Donor1Level, "donor1LevelEdit"}, NamedBox{Box::Donor1Density, "donor1DensityEdit"},
                      NamedBox{Box::Donor2Level, "donor2LevelEdit"}, NamedBox{Box::Donor2Density, "donor2DensityEdit"},
                      NamedBox{Box::Acceptor1Level, "acceptor1LevelEdit"},
                      NamedBox{Box::Acceptor1Density, "acceptor1DensityEdit"},
                      NamedBox{Box::Acceptor2Level, "acceptor2LevelEdit"},
                      NamedBox{Box::Acceptor2Density, "acceptor2DensityEdit"},
                      NamedBox{Box::ConductionType, "conductionTypeEdit"}, NamedBox{Box::SampleName, "sampleNameEdit"},
                      NamedBox{Box::SampleNumber, "sampleNumberEdit"}, NamedBox{Box::Comment, "commentEdit"},
                      NamedBox{Box::Material, "materialEdit"}),
    [](const auto& row) { return std::string(row.param.edit); });

TEST_F(MainWindowTest, RefusesBoxesItDoesNotHave)
{
    MainWindow& form = Main();
    // Box values 0 and 20 fall outside the boxes of the table above, so both reading and writing
    // must throw std::out_of_range.
    EXPECT_THROW(form.EditText(static_cast<Box>(0)), std::out_of_range);
    EXPECT_THROW(form.SetEditText(static_cast<Box>(20), "x"), std::out_of_range);
}

TEST_F(MainWindowTest, ClientAreaIsFixedAt801By529)
{
    MainWindow& form = Main();
    // The window is shown and pending events are processed so that the layout and the menu bar
    // height have settled before sizes are read.
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.centralWidget()->size(), QSize(801, 529));
    // An equal minimum and maximum size means the window cannot be resized.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.size().width(), 801);
    // The window height is the 529-pixel client area plus whatever height the menu bar gets, so
    // that height is read back instead of assumed.
    EXPECT_EQ(form.size().height(), 529 + form.menuBar()->height());
}

// A pair of an object name and its exact expected text, used for buttons, labels, group titles,
// tabs and menu entries.
struct Caption {
    const char* name;
    const char* text;
};

TEST_F(MainWindowTest, CaptionsAndTexts)
{
    // Spacing is compared exactly: "中  止" on the sample settings cancel button has two spaces,
    // while the startup cancel button has one.
    const Caption buttons[] = {
        {"runButton", "開 始"},    {"saveButton", "保 存"},  {"loadButton", "読 込"},   {"drawButton", "グラフ化"},
        {"clearButton", "クリア"},  {"exitButton", "終 了"},  {"applyStartupButton", "変更する"}, {"cancelStartupButton", "中 止"},
        {"applySampleSettingsButton", "変更する"}, {"cancelSampleSettingsButton", "中  止"},
    };
    const MainWindow& form = Main();
    for (const Caption& button : buttons)
        EXPECT_EQ(Child<QPushButton>(form, button.name).text().toStdString(), button.text) << button.name;
    EXPECT_EQ(Child<QPushButton>(form, "clearButton").toolTip(), QStringLiteral("グラフの初期化を行います"));
    // Only the clear button carries a tooltip; the run button's must be empty.
    EXPECT_TRUE(Child<QPushButton>(form, "runButton").toolTip().isEmpty());

    const Caption labels[] = {
        {"sampleNumberLabel", "試料No＿"},  {"sampleNameLabel", "試料名"}, {"materialLabel", "素材名"}, {"conductionTypeLabel", "ｐｎ 判定"},
        {"unusedFeatureNote", "※現在この機能は使われておりません"}, {"oneDonorDensityLabel", "ドナー密度（1/ｃm＾3）"},
        {"acceptor2DensityLabel", "アクセプタ２濃度（1/ｃm＾3）"},
    };
    for (const Caption& label : labels)
        EXPECT_EQ(Child<QLabel>(form, label.name).text().toStdString(), label.text) << label.name;
    // The conduction type edit must be bold just like the labels listed with it.
    for (const char* bold : {"sampleNumberLabel", "sampleNameLabel", "materialLabel", "conductionTypeLabel", "unusedFeatureNote", "conductionTypeEdit"})
        EXPECT_TRUE(Child(form, bold).font().bold()) << bold;
    for (const auto& [name, role] : {std::pair{"conductionTypeEdit", QPalette::Text}, std::pair{"unusedFeatureNote", QPalette::WindowText}}) {
        QWidget* red = &Child(form, name);
        // Polishing applies the style before the palette is read; the edit is checked by its Text
        // role and the note label by WindowText, and both are compared as lowercase #rrggbb, the
        // form QColor::name returns.
        red->ensurePolished();
        EXPECT_EQ(red->palette().color(role).name(), QStringLiteral("#ff0000")) << name;
    }

    // The conduction type group has an empty title.
    const Caption boxes[] = {
        {"dopingModeGroup", "ドナーとアクセプタの数"}, {"oneDonorGroup", "ドナー × １ "},
        {"donorAcceptorGroup", "ドナー，アクセプタ × １"}, {"twoDonorsTwoAcceptorsGroup", "ドナー、アクセプタ × ２ "},
        {"conductionTypeGroup", ""}, {"startModeGroup", "ドナーとアクセプタの数（初期設定）"},
        {"autoDrawGroup", "グラフの自動描画"}, {"permissionsGroup", "書き込み許可"},
    };
    for (const Caption& box : boxes)
        EXPECT_EQ(Child<QGroupBox>(form, box.name).title().toStdString(), box.text) << box.name;

    const QStringList modes{QStringLiteral("ドナーが一つの時"), QStringLiteral("ドナーとアクセプタが一つずつの時"),
                            QStringLiteral("ドナーとアクセプタが二つずつの時")};
    // The doping mode and start mode groups offer the same three items in the same order.
    EXPECT_EQ(Child<RadioGroup>(form, "dopingModeGroup").Items(), modes);
    EXPECT_EQ(Child<RadioGroup>(form, "startModeGroup").Items(), modes);
    EXPECT_EQ(Child<RadioGroup>(form, "autoDrawGroup").Items(),
              QStringList({QStringLiteral("グラフを自動で描画させる"), QStringLiteral("グラフを自動で描画しない（手動）")}));
    EXPECT_EQ(Child<QCheckBox>(form, "allowNumberAndNameChangeCheck").text(), QStringLiteral("試料No、試料名の変更を許可する"));
    EXPECT_EQ(Child<QCheckBox>(form, "allowCommentCheck").text(), QStringLiteral("コメントの書き込みを許可する"));
}

TEST_F(MainWindowTest, TabPagesInOrder)
{
    const auto* charts = &Child<QTabWidget>(Main(), "chartPages");
    const Caption pages[] = {{"densityByInverseTemperaturePage", "電荷濃度"}, {"levelByInverseTemperaturePage", "フェルミ準位"},
                             {"densityByTemperaturePage", "電荷濃度(温度表示)"}, {"levelByTemperaturePage", "フェルミ準位(温度表示)"}};
    // ASSERT guards the indexing of widget(k) and tabText(k) below.
    ASSERT_EQ(charts->count(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(charts->widget(k)->objectName().toStdString(), pages[k].name);
        EXPECT_EQ(charts->tabText(k).toStdString(), pages[k].text);
    }
    const auto* options = &Child<QTabWidget>(Main(), "optionsPages");
    // Three option tabs are expected, each checked by object name and caption in order.
    ASSERT_EQ(options->count(), 3);
    EXPECT_EQ(options->widget(0)->objectName(), QStringLiteral("startupTab"));
    EXPECT_EQ(options->tabText(0), QStringLiteral("カスタマイズ"));
    EXPECT_EQ(options->widget(1)->objectName(), QStringLiteral("sampleSettingsTab"));
    EXPECT_EQ(options->tabText(1), QStringLiteral("試料設定"));
    EXPECT_EQ(options->widget(2)->objectName(), QStringLiteral("modelTab"));
    EXPECT_EQ(options->tabText(2), QStringLiteral("計算モデル"));
}

// The menu bar: two menus, then two entries that are commands themselves.
TEST_F(MainWindowTest, MenuBarInOrder)
{
    const auto* bar = &Child<QMenuBar>(Main(), "mainMenu");
    const QList<QAction*> entries = bar->actions();
    ASSERT_EQ(entries.size(), 4);
    const Caption barEntries[] = {{"fileMenu", "ファイル"}, {"otherMenu", "その他"}, {"versionAction", "バージョン"}, {"readmeAction", "ReadMe"}};
    for (int k = 0; k < 4; ++k) {
        const QAction* entry = entries[k];
        // A menu entry's object name is read from its menu, and a plain command's name from the
        // action itself; the cast gives both branches the common QObject type.
        const QObject* named = entry->menu() ? static_cast<const QObject*>(entry->menu()) : entry;
        EXPECT_EQ(named->objectName().toStdString(), barEntries[k].name);
        EXPECT_EQ(entry->text().toStdString(), barEntries[k].text);
        // Only the first two entries open menus; the last two run directly from the bar.
        EXPECT_EQ(entry->menu() != nullptr, k < 2) << barEntries[k].name;
    }

    const QList<QAction*> file = Child<QMenu>(Main(), "fileMenu").actions();
    ASSERT_EQ(file.size(), 7);
    const Caption fileItems[] = {{"saveAction", "保存"},
                                 {"loadAction", "読み込み"},
                                 {"measuredMenuSeparator", ""},
                                 {"importMeasuredAction", "測定データを読み込む…"},
                                 {"fitMeasuredAction", "測定データにフィット…"},
                                 {"fileMenuSeparator", ""},
                                 {"exitAction", "終 了"}};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(file[k]->objectName().toStdString(), fileItems[k].name);
        EXPECT_EQ(file[k]->text().toStdString(), fileItems[k].text);
        // The separators at positions 2 and 5 have object names but empty text.
        EXPECT_EQ(file[k]->isSeparator(), k == 2 || k == 5) << fileItems[k].name;
    }
    const QList<QAction*> other = Child<QMenu>(Main(), "otherMenu").actions();
    // The other menu holds only the options command.
    ASSERT_EQ(other.size(), 1);
    EXPECT_EQ(other[0]->objectName(), QStringLiteral("optionsAction"));
    EXPECT_EQ(other[0]->text(), QStringLiteral("オプション"));
}

TEST_F(MainWindowTest, CommonFontIsMsPGothicAt12Pixels)
{
    const QFont font = Main().font();
    EXPECT_EQ(font.family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(font.pixelSize(), 12);
    // QFontInfo reports the family the font system actually matched, so this checks the family a
    // label really renders with, while the window's font above is checked by its requested family
    // name.
    EXPECT_EQ(QFontInfo(Child(Main(), "oneDonorLevelLabel").font()).family(), QStringLiteral("IPAPGothic"));
}

} // namespace
} // namespace fermisim
