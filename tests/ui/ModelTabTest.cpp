// The options page's model tab: the choice reaches the next run, is remembered across starts
// in the user's settings, and a cancel puts back the model in force.

#include "MainWindowLookup.h"
#include "UiFixture.h"

#include "calc/Sweep.h"
#include "files/settings/ModelSetting.h"
#include "files/settings/UserSettings.h"
#include "support/WidgetLookup.h"
#include "ui/widgets/Chart.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/LoadDialog.h"
#include "ui/ProgressWindow.h"
#include "ui/SaveDialog.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <qcustomplot.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <string>
#include <vector>

namespace fermisim {
namespace {

constexpr int RowCount = 9901;  // 10 K to 1000 K in steps of 0.1 K
constexpr const char* SaveQuestion = "計算が終了しました。SAVEしますか？";

class ModelTab : public UiFixture {
protected:
    template <typename Widget>
    Widget* Control(const char* name)
    {
        return &test::Child<Widget>(Main(), name);
    }

    void Choose(int statistics, int crystal)
    {
        Control<RadioGroup>("statisticsGroup")->ItemButton(statistics)->click();
        Control<RadioGroup>("crystalGroup")->ItemButton(crystal)->click();
    }

    // The model label shows its whole text, inside the window and clear of the controls of
    // every doping mode.
    void ExpectModelLabelWholeAndClear()
    {
        const QLabel* label = Control<QLabel>("modelLabel");
        EXPECT_GE(label->width(), label->sizeHint().width());
        EXPECT_GE(label->height(), label->sizeHint().height());
        const QWidget* client = label->parentWidget();
        EXPECT_TRUE(client->rect().contains(label->geometry()));
        for (int mode = 0; mode <= 2; ++mode) {
            Control<RadioGroup>("dopingModeGroup")->ItemButton(mode)->click();
            for (const QObject* child : client->children()) {
                const auto* sibling = qobject_cast<const QWidget*>(child);
                if (!sibling || sibling == label || !sibling->isVisible())
                    continue;
                EXPECT_FALSE(sibling->geometry().intersects(label->geometry()))
                    << "mode " << mode << ": " << sibling->objectName().toStdString();
            }
        }
    }

    void RunAnsweredNo()
    {
        messages.Expect(SaveQuestion, "お知らせ", MessageButtons::YesNo, MessageAnswer::No, "mainWindow");
        Control<QPushButton>("runButton")->click();
    }
};

TEST_F(ModelTab, StartsWithTheDefaultModel)
{
    EXPECT_EQ(Control<RadioGroup>("statisticsGroup")->SelectedIndex(), 0);
    EXPECT_EQ(Control<RadioGroup>("crystalGroup")->SelectedIndex(), 0);
}

// The result drawn already keeps the model it was solved with; the next run is solved with
// the new one, says so while it runs and names it in the legend.
TEST_F(ModelTab, ChangeReachesTheNextRunAndTheNextStart)
{
    RunAnsweredNo();
    Choose(1, 1);
    Control<QPushButton>("applyModelButton")->click();

    EXPECT_FALSE(Control<QTabWidget>("optionsPages")->isVisible());
    EXPECT_EQ(ReadModelSetting(), (CarrierModel{Statistics::FermiDirac, Crystal::Ge}));
    Control<QPushButton>("drawButton")->click();
    EXPECT_EQ(SeriesCounts(Main()), Six(RowCount)) << "the result is drawn already";
    EXPECT_EQ(DrawnResultName(Main()), "計算 1 (D 39 meV 1E16)") << "the model changed before a run";

    std::vector<QString> statuses;
    const ProgressWindow& progress = Windows().Progress();
    QObject::connect(&test::Child<QProgressBar>(progress, "progressBar"), &QProgressBar::valueChanged, [&](int) {
        if (statuses.empty() || statuses.back() != progress.StatusText())
            statuses.push_back(progress.StatusText());
    });
    RunAnsweredNo();
    EXPECT_EQ(statuses, (std::vector<QString>{QStringLiteral("ただいま計算中（フェルミ・ディラック分布・Ge）"),
                                              QStringLiteral("グラフを作図中です。")}));
    const CarrierModel chosen{Statistics::FermiDirac, Crystal::Ge};
    EXPECT_EQ(DrawnResultName(Main()), "計算 2 (D 39 meV 1E16) フェルミ・ディラック分布・Ge");
    EXPECT_EQ(RowDifferences(DrawnRows(Main()), Sweep(DesignSample(0), chosen).rows), "");

    // A new start reads the remembered choice.
    ProgramWindows again(Store(), messages);
    auto* crystal = again.Main().findChild<RadioGroup*>(QStringLiteral("crystalGroup"));
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(crystal->SelectedIndex(), 1);
}

// A model other than the default one is named in the main window's lower left, whole and
// clear of the controls of every doping mode; back to the default model, the window is as
// it was, pixel for pixel. A new start names the remembered model.
TEST_F(ModelTab, TheMainWindowNamesAModelOtherThanTheDefault)
{
    Main().show();
    QCoreApplication::processEvents();
    const QImage designed = Main().grab().toImage();
    const QLabel* label = Control<QLabel>("modelLabel");
    EXPECT_TRUE(label->isHidden());

    Choose(1, 1);
    Control<QPushButton>("applyModelButton")->click();
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("計算モデル：\nフェルミ・ディラック分布・Ge"));
    ExpectModelLabelWholeAndClear();

    ProgramWindows again(Store(), messages);
    EXPECT_FALSE(test::Child<QLabel>(again.Main(), "modelLabel").isHidden());

    Control<RadioGroup>("dopingModeGroup")->ItemButton(0)->click();
    Choose(0, 0);
    Control<QPushButton>("applyModelButton")->click();
    EXPECT_TRUE(label->isHidden());
    QCoreApplication::processEvents();
    EXPECT_EQ(Main().grab().toImage(), designed);
}

// The reference silicon is the crystal group's fourth item; its key is what the settings
// hold, its name what the main window's label shows (whole, clear of the controls of every
// doping mode), and a new start chooses it again.
TEST_F(ModelTab, OffersTheReferenceSiliconAndRemembersItByItsKey)
{
    Main().show();
    auto* crystals = Control<RadioGroup>("crystalGroup");
    ASSERT_EQ(crystals->Items().size(), 4);
    EXPECT_EQ(crystals->Items().back(), QStringLiteral("Si（参照値）"));
    const QRect item = crystals->ItemButton(3)->geometry();
    EXPECT_TRUE(crystals->rect().contains(item));
    EXPECT_GE(item.width(), crystals->ItemButton(3)->sizeHint().width());
    for (const char* below : {"modelNoteLabel", "applyModelButton", "cancelModelButton"})
        EXPECT_FALSE(Control<QWidget>(below)->geometry().intersects(crystals->geometry())) << below;

    Choose(0, 3);
    Control<QPushButton>("applyModelButton")->click();
    EXPECT_EQ(ReadModelSetting(), (CarrierModel{Statistics::Boltzmann, Crystal::SiReference}));
    EXPECT_EQ(UserSettings().value(QStringLiteral("model/crystal")).toString(), QStringLiteral("Si-ref"));

    const QLabel* label = Control<QLabel>("modelLabel");
    EXPECT_EQ(label->text(), QStringLiteral("計算モデル：\nボルツマン分布・Si（参照値）"));
    ExpectModelLabelWholeAndClear();

    ProgramWindows again(Store(), messages);
    EXPECT_EQ(test::Child<RadioGroup>(again.Main(), "crystalGroup").SelectedIndex(), 3);
}

TEST_F(ModelTab, CancelPutsBackTheModelInForce)
{
    Choose(1, 2);
    Control<QPushButton>("cancelModelButton")->click();

    EXPECT_EQ(Control<RadioGroup>("statisticsGroup")->SelectedIndex(), 0);
    EXPECT_EQ(Control<RadioGroup>("crystalGroup")->SelectedIndex(), 0);
    EXPECT_EQ(ReadModelSetting(), CarrierModel{});
}

// A run of another model names it in the legend; its saved set records it, and the load
// dialog's preview shows it beside the material.
TEST_F(ModelTab, ARunOfAnotherModelIsNamedWithItAndItsSetShowsIt)
{
    Choose(1, 2);
    Control<QPushButton>("applyModelButton")->click();
    messages.Expect(SaveQuestion, "お知らせ", MessageButtons::YesNo, MessageAnswer::Yes, "mainWindow");
    Control<QPushButton>("runButton")->click();

    const QString description = Control<Chart>("densityByInverseTemperatureChart")->Series(0).Look().detail;
    EXPECT_TRUE(description.endsWith(QStringLiteral(" フェルミ・ディラック分布・GaAs"))) << description.toStdString();

    messages.Expect("saveが終了しました", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    test::Child<QPushButton>(Windows().Save(), "okButton").click();
    messages.Expect("データを上書きする事になります。よろしいですか？", "警告", MessageButtons::YesNo, MessageAnswer::Yes,
                    "mainWindow");
    Control<QPushButton>("loadButton")->click();
    LoadDialog& load = Windows().Load();
    test::Child<QLineEdit>(load, "numberEdit").setText(QStringLiteral("0"));
    test::Child<QPushButton>(load, "previewButton").click();
    EXPECT_EQ(test::Child<QLabel>(load, "modelLabel").text().toStdString(), "フェルミ・ディラック分布・GaAs");
}

} // namespace
} // namespace fermisim
