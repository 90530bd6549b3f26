// What a new percentage repaints: the bar and the percentage label, including the place a
// shorter label leaves, and nothing else of the progress window; and that the screen then
// shows what painting the whole window afresh would. The changes are single percents, as in
// a run: a jump of several percents makes the bar repaint itself at once.

#include "ui/ProgressWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QProgressBar>
#include <QScreen>

#include <gtest/gtest.h>

#include <map>
#include <vector>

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
    form.SetPercent(change.from);
    QCoreApplication::processEvents();

    auto* group = form.findChild<QGroupBox*>(QStringLiteral("statusGroup"));
    auto* status = form.findChild<QLabel*>(QStringLiteral("statusLabel"));
    auto* percent = form.findChild<QLabel*>(QStringLiteral("percentLabel"));
    auto* bar = form.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    const QRect labelBefore = percent->geometry();
    PaintedRegions paints;
    for (QWidget* widget : {static_cast<QWidget*>(&form), static_cast<QWidget*>(group),
                            static_cast<QWidget*>(status), static_cast<QWidget*>(percent),
                            static_cast<QWidget*>(bar)})
        paints.Watch(widget);

    form.SetPercent(change.to);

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

// Up to 100 % and back down: after each new percentage, the window's place on the screen
// holds the same pixels as a fresh picture of the whole window.
TEST(ProgressRepaint, LeavesNothingStaleOnTheScreen)
{
    ProgressWindow form;
    form.SetStatus(QStringLiteral("ただいま計算中"));
    form.show();
    QCoreApplication::processEvents();
    std::vector<int> percents;
    for (int percent = 0; percent <= 100; ++percent)
        percents.push_back(percent);
    for (int percent = 99; percent >= 0; percent -= 9)
        percents.push_back(percent);
    for (int percent : percents) {
        form.SetPercent(percent);
        const QImage onScreen = form.screen()->grabWindow(form.winId()).toImage();
        const QImage fresh = form.grab().toImage().convertToFormat(onScreen.format());
        ASSERT_EQ(onScreen, fresh) << "after " << percent << " %";
    }
}

// The group box is painted from a picture of its frame: the window looks as the style draws
// it, also after the box changed its size. Taking away the window's own event filters on the
// box leaves the style's painting to compare with.
TEST(ProgressRepaint, FramePictureLooksAsTheStyleDrawsIt)
{
    ProgressWindow form;
    form.SetStatus(QStringLiteral("ただいま計算中"));
    form.show();
    QCoreApplication::processEvents();
    form.SetPercent(42);
    auto* group = form.findChild<QGroupBox*>(QStringLiteral("statusGroup"));
    group->resize(group->width() - 20, group->height() - 10);
    const QImage pictured = form.grab().toImage();
    for (QObject* child : group->children()) {
        if (!child->isWidgetType())
            group->removeEventFilter(child);
    }
    EXPECT_EQ(pictured, form.grab().toImage());
}

} // namespace
} // namespace fermisim
