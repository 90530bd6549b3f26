// The options page's model tab: the choice reaches the next run, is remembered across starts
// in the user's settings, and a cancel puts back the model in force.

#include "UiFixture.h"

#include "files/ModelSetting.h"
#include "support/WidgetLookup.h"
#include "ui/widgets/Chart.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/LoadDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <qcustomplot.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace fermisim {
namespace {

class ModelTab : public UiFixture {
protected:
    template <typename Widget>
    Widget* Control(const char* name)
    {
        return &test::Child<Widget>(Main(), name);
    }

    void Choose(int statistics, int crystal)
    {
        Control<RadioGroup>("StatisticsGroup")->ItemButton(statistics)->click();
        Control<RadioGroup>("CrystalGroup")->ItemButton(crystal)->click();
    }
};

TEST_F(ModelTab, StartsWithTheDefaultModel)
{
    EXPECT_EQ(Control<RadioGroup>("StatisticsGroup")->ItemIndex(), 0);
    EXPECT_EQ(Control<RadioGroup>("CrystalGroup")->ItemIndex(), 0);
}

TEST_F(ModelTab, ChangeReachesTheNextRunAndTheNextStart)
{
    Choose(1, 1);
    Control<QPushButton>("ApplyModelButton")->click();

    EXPECT_FALSE(Control<QTabWidget>("PageControl2")->isVisible());
    EXPECT_EQ(ReadModelSetting(), (CarrierModel{Statistics::FermiDirac, Crystal::Ge}));
    EXPECT_EQ(Calculation().model, CarrierModel{}) << "the model changed before a run";

    messages.Expect("計算が終了しました。SAVEしますか？", "お知らせ", MessageButtons::YesNo, MessageAnswer::No,
                    MainWindow::WindowName);
    Control<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(Calculation().model, (CarrierModel{Statistics::FermiDirac, Crystal::Ge}));

    // A new start reads the remembered choice.
    ProgramWindows again(Calculation(), Store(), messages);
    auto* crystal = again.Main().findChild<RadioGroup*>(QStringLiteral("CrystalGroup"));
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(crystal->ItemIndex(), 1);
}

TEST_F(ModelTab, CancelPutsBackTheModelInForce)
{
    Choose(1, 2);
    Control<QPushButton>("CancelModelButton")->click();

    EXPECT_EQ(Control<RadioGroup>("StatisticsGroup")->ItemIndex(), 0);
    EXPECT_EQ(Control<RadioGroup>("CrystalGroup")->ItemIndex(), 0);
    EXPECT_EQ(ReadModelSetting(), CarrierModel{});
}

// A run of another model names it in the legend; its saved set records it, and the load
// dialog's preview shows it beside the material.
TEST_F(ModelTab, ARunOfAnotherModelIsNamedWithItAndItsSetShowsIt)
{
    Choose(1, 2);
    Control<QPushButton>("ApplyModelButton")->click();
    messages.Expect("計算が終了しました。SAVEしますか？", "お知らせ", MessageButtons::YesNo, MessageAnswer::No,
                    MainWindow::WindowName);
    Control<QPushButton>("BitBtn1")->click();

    const QCPLegend* legend = Control<Chart>("Chart1")->Plot()->legend;
    ASSERT_GT(legend->itemCount(), 0);
    auto* item = qobject_cast<QCPPlottableLegendItem*>(legend->item(0));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->plottable()->name().endsWith(QStringLiteral(" フェルミ・ディラック分布・GaAs")))
        << item->plottable()->name().toStdString();

    messages.Expect("saveが終了しました", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
    Store().SaveData(Main());
    LoadDialog& load = Windows().Load();
    load.Open();
    load.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("0"));
    load.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    EXPECT_EQ(load.findChild<QLabel*>(QStringLiteral("ModelLabel"))->text().toStdString(),
              "フェルミ・ディラック分布・GaAs");
}

} // namespace
} // namespace fermisim
