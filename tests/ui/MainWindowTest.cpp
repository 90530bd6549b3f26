#include "MainWindowLookup.h"
#include "UiFixture.h"

#include "support/CaseNames.h"

#include "support/PlainMainWindow.h"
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

#include <iomanip>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace fermisim {
namespace {

// Types text into an edit as key presses, the way a user does.
void Type(QLineEdit& edit, const QString& text)
{
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(&edit, &press);
    }
}

using MainWindowTest = UiFixture;

class MainWindowDesignText : public UiFixture, public ::testing::WithParamInterface<Box> {};

TEST_P(MainWindowDesignText, EditHoldsTheDesignText)
{
    const Box box = GetParam();
    EXPECT_EQ(Main().EditText(box), PlainMainWindow::DesignText(box)) << "box " << BoxNumber(box);
}

INSTANTIATE_TEST_SUITE_P(EveryEdit, MainWindowDesignText, ::testing::ValuesIn(AllBoxes()),
                         [](const auto& row) { return "Box" + std::to_string(BoxNumber(row.param)); });

TEST_F(MainWindowTest, CaptionIsTheTitleFollowedByTheVersion)
{
    EXPECT_EQ(Main().windowTitle().toStdString(), std::string("フェルミ準位シミュレータVer") + ProgramVersion);
}

TEST_F(MainWindowTest, StartsInModeZeroWithTheDesignedState)
{
    MainWindow& form = Main();
    EXPECT_EQ(form.DopingModeIndex(), 0);
    EXPECT_EQ(ShownBoxes(form), "1");
    EXPECT_EQ(form.EditText(Box::ConductionType), "不 明");
    EXPECT_EQ(form.StartModeIndex(), 0);
    EXPECT_EQ(form.AutoDrawIndex(), 0);
    EXPECT_TRUE(form.IsChecked(Permission::ChangeSampleNumberAndName));
    EXPECT_TRUE(form.IsChecked(Permission::WriteComment));
    EXPECT_TRUE(Child(form, "PageControl2").isHidden());
    EXPECT_EQ(Child<QTabWidget>(form, "PageControl1").currentWidget()->objectName(), QStringLiteral("TabSheet2"));
    EXPECT_EQ(Child<QTabWidget>(form, "PageControl2").currentWidget()->objectName(), QStringLiteral("TabSheet5"));
    EXPECT_EQ(&form.Messages(), &messages);
}

TEST_F(MainWindowTest, WindowsHaveTheirNamesAndOnlyTheMainWindowEndsTheProgram)
{
    const ProgramWindows& windows = Windows();
    const std::pair<const QWidget*, const char*> named[] = {
        {&windows.Main(), "Form1"}, {&windows.About(), "AboutBox"}, {&windows.Progress(), "Form3"},
        {&windows.Save(), "Form4"}, {&windows.Load(), "Form5"},       {&windows.Readme(), "Form6"},
    };
    for (const auto& [window, name] : named) {
        EXPECT_EQ(window->objectName(), QString::fromLatin1(name));
        EXPECT_TRUE(window->isWindow()) << name;
        EXPECT_TRUE(window->isHidden()) << name;
        EXPECT_EQ(window->testAttribute(Qt::WA_QuitOnClose), window == &windows.Main()) << name;
    }
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheProgramWhileTheReadMeWindowIsOpen)
{
    Main().show();
    Windows().Readme().show();
    QTimer::singleShot(0, &Main(), [this] { Main().close(); });
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stuck.start(10000);
    EXPECT_EQ(QApplication::exec(), 0) << "the event loop went on after the main window was closed";
}

// Every mode keeps its own boxes: switching changes only which box is visible.
TEST_F(MainWindowTest, SwitchingModesKeepsEveryTypedText)
{
    MainWindow& form = Main();
    auto* edit1 = &Child<QLineEdit>(form, "Edit1");
    edit1->selectAll();
    Type(*edit1, QStringLiteral("42.5"));
    ASSERT_EQ(form.EditText(Box::OneDonorLevel), "42.5");

    auto* modes = &Child<RadioGroup>(form, "RadioGroup2");
    modes->ItemButton(2)->click();
    EXPECT_EQ(ShownBoxes(form), "3");
    modes->ItemButton(0)->click();
    EXPECT_EQ(ShownBoxes(form), "1");

    EXPECT_EQ(form.EditText(Box::OneDonorLevel), "42.5");
    for (const Box box : AllBoxes()) {
        if (box != Box::OneDonorLevel) {
            EXPECT_EQ(form.EditText(box), PlainMainWindow::DesignText(box)) << "box " << BoxNumber(box);
        }
    }
}

struct ModeSwitch {
    int from;
    int requested;
    int index;        // RadioGroup2's index afterwards
    const char* shown; // the parameter boxes shown afterwards
};

class MainWindowModeSwitch : public UiFixture, public ::testing::WithParamInterface<ModeSwitch> {};

TEST_P(MainWindowModeSwitch, ShowsTheBoxOfTheSelectedMode)
{
    const ModeSwitch& row = GetParam();
    MainWindow& form = Main();
    form.SetDopingModeIndex(row.from);
    form.SetDopingModeIndex(row.requested);
    EXPECT_EQ(form.DopingModeIndex(), row.index);
    EXPECT_EQ(ShownBoxes(form), row.shown);
    EXPECT_EQ(form.EditText(Box::ConductionType), "不 明");
}

INSTANTIATE_TEST_SUITE_P(Table, MainWindowModeSwitch,
                         ::testing::Values(ModeSwitch{0, 1, 1, "2"}, ModeSwitch{0, 2, 2, "3"},
                                           ModeSwitch{2, 0, 0, "1"}, ModeSwitch{1, 2, 2, "3"},
                                           ModeSwitch{0, 3, 2, "3"}, ModeSwitch{1, 99, 2, "3"},
                                           // no selection: the box of the last mode stays
                                           ModeSwitch{1, -1, -1, "2"}, ModeSwitch{2, -5, -1, "3"},
                                           ModeSwitch{0, std::numeric_limits<int>::min(), -1, "1"}),
    [](const auto& row) { return "From" + test::NumberName(row.param.from) + "To" + test::NumberName(row.param.requested); });

// Selecting the selected item again does not run RadioGroup2Click: boxes arranged by
// hand against the mode stay as they are.
TEST_F(MainWindowTest, ReselectingTheModeDoesNotSwitchBoxes)
{
    MainWindow& form = Main();
    form.SetDopingModeIndex(1);
    ASSERT_EQ(ShownBoxes(form), "2");
    Child(form, "GroupBox1").show();
    Child(form, "GroupBox2").hide();

    form.SetDopingModeIndex(1);
    EXPECT_EQ(ShownBoxes(form), "1");
    Child<RadioGroup>(form, "RadioGroup2").ItemButton(1)->click();
    EXPECT_EQ(ShownBoxes(form), "1");
    EXPECT_EQ(form.DopingModeIndex(), 1);
}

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
    const std::string group = row.group;
    if (group == "RadioGroup1") {
        form.SetStartModeIndex(row.requested);
        EXPECT_EQ(form.StartModeIndex(), row.index);
    } else if (group == "RadioGroup2") {
        form.SetDopingModeIndex(row.requested);
        EXPECT_EQ(form.DopingModeIndex(), row.index);
    } else {
        form.SetAutoDrawIndex(row.requested);
        EXPECT_EQ(form.AutoDrawIndex(), row.index);
    }
    auto* radios = &Child<RadioGroup>(form, row.group);
    EXPECT_EQ(radios->ItemIndex(), row.index);
    for (int item = 0; item < radios->Items().size(); ++item)
        EXPECT_EQ(radios->ItemButton(item)->isChecked(), item == row.index) << row.group << " item " << item;
}

INSTANTIATE_TEST_SUITE_P(Table, MainWindowRadioClamp,
                         ::testing::Values(RadioClamp{"RadioGroup1", 2, 2}, RadioClamp{"RadioGroup1", 7, 2},
                                           RadioClamp{"RadioGroup1", -1, -1}, RadioClamp{"RadioGroup1", -3, -1},
                                           RadioClamp{"RadioGroup2", 3, 2}, RadioClamp{"RadioGroup2", -2, -1},
                                           RadioClamp{"RadioGroup3", 1, 1}, RadioClamp{"RadioGroup3", 2, 1},
                                           RadioClamp{"RadioGroup3", -1, -1}, RadioClamp{"RadioGroup3", -9, -1}),
    [](const auto& row) { return std::string(row.param.group) + "_" + test::NumberName(row.param.requested); });

TEST_F(MainWindowTest, EditsAndCheckBoxesByNumber)
{
    MainWindow& form = Main();
    form.SetEditText(Box::SampleName, "試料①　Ｓｉ");
    EXPECT_EQ(Child<QLineEdit>(form, "Edit16").text(), QStringLiteral("試料①　Ｓｉ"));
    EXPECT_EQ(form.EditText(Box::SampleName), "試料①　Ｓｉ");
    form.SetEditText(Box::ConductionType, "ｐ 型");
    EXPECT_EQ(Child<QLineEdit>(form, "Edit15").text(), QStringLiteral("ｐ 型"));

    form.SetChecked(Permission::WriteComment, false);
    EXPECT_FALSE(Child<QCheckBox>(form, "CheckBox2").isChecked());
    EXPECT_TRUE(form.IsChecked(Permission::ChangeSampleNumberAndName));
    EXPECT_FALSE(form.IsChecked(Permission::WriteComment));

    EXPECT_THROW(form.EditText(static_cast<Box>(0)), std::out_of_range);
    EXPECT_THROW(form.SetEditText(static_cast<Box>(20), "x"), std::out_of_range);
    EXPECT_THROW(form.IsChecked(static_cast<Permission>(3)), std::out_of_range);
}

TEST_F(MainWindowTest, RepaintNowPaintsAtOnce)
{
    MainWindow& form = Main();
    form.show();
    QCoreApplication::processEvents();
    struct PaintCounter : QObject {
        int count = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            count += event->type() == QEvent::Paint;
            return QObject::eventFilter(watched, event);
        }
    } counter;
    form.installEventFilter(&counter);
    form.RepaintNow();
    EXPECT_GE(counter.count, 1);
}

struct Progress {
    double v;
    int percent;
};

class MainWindowProgress : public UiFixture, public ::testing::WithParamInterface<Progress> {};

// v × 10 ÷ 9990 × 100 in double, truncated: 999 is 100 %, the sweep's 1000 K too.
TEST_P(MainWindowProgress, ShowProgressSetsTheTruncatedPercentage)
{
    const Progress& row = GetParam();
    Main().ShowProgress(row.v);
    const ProgressWindow& progress = Windows().Progress();
    EXPECT_EQ(progress.ProgressValue(), row.percent) << std::setprecision(17) << "v = " << row.v;
    EXPECT_EQ(progress.PercentText(), QString::number(row.percent) + QStringLiteral(" %\u3000完了"));
}

INSTANTIATE_TEST_SUITE_P(Table, MainWindowProgress,
                         ::testing::Values(Progress{0.0, 0}, Progress{10.0, 1}, Progress{99.9, 10},
                                           // the sweep reaches 99.9 K as 99.89999999999861: 9.99999... %
                                           Progress{99.89999999999861, 9}, Progress{500.0, 50},
                                           Progress{998.9999999999999, 99}, Progress{999.0, 100},
                                           Progress{1000.0, 100}, Progress{1000.0000000000002, 100}),
    [](const auto& row) { return test::NumberName(row.param.v); });

TEST_F(MainWindowTest, ClientAreaIsFixedAt801By529)
{
    MainWindow& form = Main();
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.centralWidget()->size(), QSize(801, 529));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.size().width(), 801);
    EXPECT_EQ(form.size().height(), 529 + form.menuBar()->height());
}

struct Caption {
    const char* name;
    const char* text;
};

TEST_F(MainWindowTest, CaptionsAndTexts)
{
    const Caption buttons[] = {
        {"BitBtn1", "開 始"},    {"Button8", "保 存"},  {"Button9", "読 込"},   {"Button7", "グラフ化"},
        {"Button10", "クリア"},  {"Button3", "終 了"},  {"Button6", "変更する"}, {"Button11", "中 止"},
        {"Button4", "変更する"}, {"Button5", "中  止"},
    };
    const MainWindow& form = Main();
    for (const Caption& button : buttons)
        EXPECT_EQ(Child<QPushButton>(form, button.name).text().toStdString(), button.text) << button.name;
    EXPECT_EQ(Child<QPushButton>(form, "Button10").toolTip(), QStringLiteral("グラフの初期化を行います"));
    EXPECT_TRUE(Child<QPushButton>(form, "BitBtn1").toolTip().isEmpty());

    const Caption labels[] = {
        {"Label17", "試料No＿"},  {"Label16", "試料名"}, {"Label18", "素材名"}, {"Label19", "ｐｎ 判定"},
        {"Label24", "※現在この機能は使われておりません"}, {"Label2", "ドナー密度（1/ｃm＾3）"},
        {"Label14", "アクセプタ２濃度（1/ｃm＾3）"},
    };
    for (const Caption& label : labels)
        EXPECT_EQ(Child<QLabel>(form, label.name).text().toStdString(), label.text) << label.name;
    for (const char* bold : {"Label17", "Label16", "Label18", "Label19", "Label24", "Edit15"})
        EXPECT_TRUE(Child(form, bold).font().bold()) << bold;
    for (const auto& [name, role] : {std::pair{"Edit15", QPalette::Text}, std::pair{"Label24", QPalette::WindowText}}) {
        QWidget* red = &Child(form, name);
        red->ensurePolished();
        EXPECT_EQ(red->palette().color(role).name(), QStringLiteral("#ff0000")) << name;
    }

    const Caption boxes[] = {
        {"RadioGroup2", "ドナーとアクセプタの数"}, {"GroupBox1", "ドナー × １ "},
        {"GroupBox2", "ドナー，アクセプタ × １"}, {"GroupBox3", "ドナー、アクセプタ × ２ "},
        {"GroupBox5", ""}, {"RadioGroup1", "ドナーとアクセプタの数（初期設定）"},
        {"RadioGroup3", "グラフの自動描画"}, {"GroupBox4", "書き込み許可"},
    };
    for (const Caption& box : boxes)
        EXPECT_EQ(Child<QGroupBox>(form, box.name).title().toStdString(), box.text) << box.name;

    const QStringList modes{QStringLiteral("ドナーが一つの時"), QStringLiteral("ドナーとアクセプタが一つずつの時"),
                            QStringLiteral("ドナーとアクセプタが二つずつの時")};
    EXPECT_EQ(Child<RadioGroup>(form, "RadioGroup2").Items(), modes);
    EXPECT_EQ(Child<RadioGroup>(form, "RadioGroup1").Items(), modes);
    EXPECT_EQ(Child<RadioGroup>(form, "RadioGroup3").Items(),
              QStringList({QStringLiteral("グラフを自動で描画させる"), QStringLiteral("グラフを自動で描画しない（手動）")}));
    EXPECT_EQ(Child<QCheckBox>(form, "CheckBox1").text(), QStringLiteral("試料No、試料名の変更を許可する"));
    EXPECT_EQ(Child<QCheckBox>(form, "CheckBox2").text(), QStringLiteral("コメントの書き込みを許可する"));
}

TEST_F(MainWindowTest, TabPagesInOrder)
{
    const auto* charts = &Child<QTabWidget>(Main(), "PageControl1");
    const Caption pages[] = {{"TabSheet2", "電荷濃度"}, {"TabSheet3", "フェルミ準位"},
                             {"TabSheet1", "電荷濃度(温度表示)"}, {"TabSheet6", "フェルミ準位(温度表示)"}};
    ASSERT_EQ(charts->count(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(charts->widget(k)->objectName().toStdString(), pages[k].name);
        EXPECT_EQ(charts->tabText(k).toStdString(), pages[k].text);
    }
    const auto* options = &Child<QTabWidget>(Main(), "PageControl2");
    ASSERT_EQ(options->count(), 3);
    EXPECT_EQ(options->widget(0)->objectName(), QStringLiteral("TabSheet4"));
    EXPECT_EQ(options->tabText(0), QStringLiteral("カスタマイズ"));
    EXPECT_EQ(options->widget(1)->objectName(), QStringLiteral("TabSheet5"));
    EXPECT_EQ(options->tabText(1), QStringLiteral("試料設定"));
    EXPECT_EQ(options->widget(2)->objectName(), QStringLiteral("ModelTab"));
    EXPECT_EQ(options->tabText(2), QStringLiteral("計算モデル"));
}

// The menu bar: two menus, then two entries that are commands themselves.
TEST_F(MainWindowTest, MenuBarInOrder)
{
    const auto* bar = &Child<QMenuBar>(Main(), "MainMenu1");
    const QList<QAction*> entries = bar->actions();
    ASSERT_EQ(entries.size(), 4);
    const Caption barEntries[] = {{"File1", "ファイル"}, {"Property1", "その他"}, {"N8", "バージョン"}, {"ReadMe1", "ReadMe"}};
    for (int k = 0; k < 4; ++k) {
        const QAction* entry = entries[k];
        const QObject* named = entry->menu() ? static_cast<const QObject*>(entry->menu()) : entry;
        EXPECT_EQ(named->objectName().toStdString(), barEntries[k].name);
        EXPECT_EQ(entry->text().toStdString(), barEntries[k].text);
        EXPECT_EQ(entry->menu() != nullptr, k < 2) << barEntries[k].name;
    }

    const QList<QAction*> file = Child<QMenu>(Main(), "File1").actions();
    ASSERT_EQ(file.size(), 4);
    const Caption fileItems[] = {{"Save1", "保存"}, {"N3", "読み込み"}, {"N1", ""}, {"N2", "終 了"}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(file[k]->objectName().toStdString(), fileItems[k].name);
        EXPECT_EQ(file[k]->text().toStdString(), fileItems[k].text);
        EXPECT_EQ(file[k]->isSeparator(), k == 2) << fileItems[k].name;
    }
    const QList<QAction*> other = Child<QMenu>(Main(), "Property1").actions();
    ASSERT_EQ(other.size(), 1);
    EXPECT_EQ(other[0]->objectName(), QStringLiteral("N7"));
    EXPECT_EQ(other[0]->text(), QStringLiteral("オプション"));
}

TEST_F(MainWindowTest, CommonFontIsMsPGothicAt12Pixels)
{
    const QFont font = Main().font();
    EXPECT_EQ(font.family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(QFontInfo(Child(Main(), "Label1").font()).family(), QStringLiteral("IPAPGothic"));
}

} // namespace
} // namespace fermisim
