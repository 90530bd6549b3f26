// What a new percentage repaints: the bar and the percentage label, including the place a
// shorter label leaves, and nothing else of the progress window. The changes are single
// percents, as in a run: a jump of several percents makes the bar repaint itself at once.

#include "ui/ProgressWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPaintEvent>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <map>

namespace fermisim {
namespace {

// Collects the region each watched widget is asked to paint.
class PaintedRegions : public QObject {
public:
    void Watch(QWidget* widget)
    {
        widget->installEventFilter(this);
    }

    std::map<QObject*, QRegion> regions;
    std::map<QObject*, int> counts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            regions[watched] += static_cast<QPaintEvent*>(event)->region();
            ++counts[watched];
        }
        return QObject::eventFilter(watched, event);
    }
};

struct PercentChange {
    const char* name;
    int from;
    int to;
};

class ProgressRepaint : public ::testing::TestWithParam<PercentChange> {};

TEST_P(ProgressRepaint, PaintsTheBarAndTheLabelOnly)
{
    const PercentChange& change = GetParam();
    ProgressWindow form;
    form.SetStatus(QStringLiteral("ただいま計算中"));
    form.show();
    form.SetProgress(change.from);
    QCoreApplication::processEvents();

    auto* group = form.findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
    auto* status = form.findChild<QLabel*>(QStringLiteral("Label1"));
    auto* percent = form.findChild<QLabel*>(QStringLiteral("Label2"));
    auto* bar = form.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    const QRect labelBefore = percent->geometry();
    PaintedRegions paints;
    for (QWidget* widget : {static_cast<QWidget*>(&form), static_cast<QWidget*>(group),
                            static_cast<QWidget*>(status), static_cast<QWidget*>(percent),
                            static_cast<QWidget*>(bar)})
        paints.Watch(widget);

    form.SetProgress(change.to);

    // Painted at once, without the event loop.
    EXPECT_EQ(paints.counts[bar], 1);
    EXPECT_EQ(paints.counts[percent], 1);
    EXPECT_EQ(paints.counts[status], 0);
    EXPECT_EQ(paints.regions[bar], QRegion(bar->rect()));
    EXPECT_EQ(paints.regions[percent], QRegion(percent->rect()));

    // The group box paints no more than the bar and both places of the label.
    const QRegion allowed = QRegion(bar->geometry()) + labelBefore + percent->geometry();
    EXPECT_EQ(paints.regions[group] - allowed, QRegion()) << "painted beyond the bar and the label";
    EXPECT_TRUE(paints.regions[group].contains(labelBefore)) << "the label's old place was not repainted";
    EXPECT_EQ(paints.counts[&form], 1);
    EXPECT_EQ(paints.regions[&form] - allowed.translated(group->pos()), QRegion());
}

INSTANTIATE_TEST_SUITE_P(Changes, ProgressRepaint,
                         ::testing::Values(PercentChange{"SameWidth", 37, 38}, PercentChange{"LabelGrows", 9, 10},
                                           PercentChange{"LabelShrinks", 10, 9}),
                         [](const auto& instance) { return std::string(instance.param.name); });

} // namespace
} // namespace fermisim
