/*
 * Checks ProgressWindow as it is designed and as it changes: the window's and controls' design
 * values, the text shown for a percentage, the labels' sizes and places for short and long
 * statuses, how often a percentage repaints the window, and that texts stay after hiding. Each
 * test builds its own window; only the repaint test and the hidden-window test show theirs, and
 * SetStatus and SetPercent are the only ways the tests change it.
 */
#include "support/WidgetLookup.h"

#include "ui/ProgressWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace fermisim {
namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Paint events seen so far; the filter always passes the event on, so the widget still paints.
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

TEST(ProgressWindow, DesignedWindowAndControls)
{
    ProgressWindow form;
    EXPECT_EQ(form.objectName(), QStringLiteral("progressWindow"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("状況報告"));
    // The designed screen position, checked before the window is ever shown.
    EXPECT_EQ(form.pos(), QPoint(426, 348));
    EXPECT_TRUE(form.isWindow());
    EXPECT_FALSE(form.isVisible());

    EXPECT_TRUE(test::Child<QGroupBox>(form, "statusGroup").title().isEmpty());

    const auto* bar = &test::Child<QProgressBar>(form, "progressBar");
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_FALSE(bar->isTextVisible());

    // Before any SetPercent the label holds only "%", and the bar stands at 0.
    EXPECT_EQ(form.StatusText(), QStringLiteral("処理内容"));
    EXPECT_EQ(form.PercentText(), QStringLiteral("%"));
    EXPECT_EQ(form.ProgressValue(), 0);
    EXPECT_TRUE(test::Child<QLabel>(form, "statusLabel").alignment() & Qt::AlignHCenter);
}

TEST(ProgressWindow, PercentTextAndBar)
{
    struct Row {
        int percent;
        const char16_t* text;
    };
    // Each percentage reads as the number, a space, "%", an ideographic space (U+3000) and "完了";
    // 42 comes after 100 to check going down as well.
    const Row rows[] = {
        {0, u"0 %\u3000完了"},
        {1, u"1 %\u3000完了"},
        {37, u"37 %\u3000完了"},
        {99, u"99 %\u3000完了"},
        {100, u"100 %\u3000完了"},
        {42, u"42 %\u3000完了"},
    };
    ProgressWindow form;
    for (const auto& row : rows) {
        form.SetPercent(row.percent);
        EXPECT_EQ(form.PercentText(), QString::fromUtf16(row.text)) << row.percent;
        EXPECT_EQ(form.ProgressValue(), row.percent);
    }
}

TEST(ProgressWindow, LabelsTakeTheWidthOfTheirTexts)
{
    ProgressWindow form;
    auto* statusLabel = &test::Child<QLabel>(form, "statusLabel");
    auto* percentLabel = &test::Child<QLabel>(form, "percentLabel");
    const QString statuses[] = {QStringLiteral("ただいま計算中"), QStringLiteral("グラフを作図中です。"),
                                QStringLiteral("計算完了")};
    for (const auto& status : statuses) {
        form.SetStatus(status);
        EXPECT_EQ(form.StatusText(), status);
        // The label is resized to its text's size hint each time, but a status short enough for
        // the design keeps the label's left edge at (80, 16).
        EXPECT_EQ(statusLabel->size(), statusLabel->sizeHint()) << status.toStdString();
        EXPECT_EQ(statusLabel->pos(), QPoint(80, 16)) << status.toStdString();
    }
    // Up, down and up again, as a sweep and the drawing after it go, and beyond the range.
    std::vector<int> percents;
    for (int percent = 0; percent <= 100; percent += 3)
        percents.push_back(percent);
    for (int percent = 100; percent >= 0; percent -= 7)
        percents.push_back(percent);
    // 101, 1000 and -1 lie outside the bar's 0..100; only the label's size and place are checked
    // for them, not the value shown.
    percents.insert(percents.end(), {5, 55, 100, 101, 1000, -1, 9});
    for (int percent : percents) {
        form.SetPercent(percent);
        EXPECT_EQ(percentLabel->size(), percentLabel->sizeHint()) << percent;
        EXPECT_EQ(percentLabel->pos(), QPoint(168, 30)) << percent;
    }
    // The label never collapses to nothing, whatever the last text.
    EXPECT_GT(percentLabel->width(), 6);
}

// The status of a run with another model: a text too wide for its designed place stands
// centred in the frame, kept 8 px from its sides; one wider than the frame widens the window,
// the frame and the bar, and the percentage keeps its place at the bar's end. A short status
// puts back the designed window, pixel for pixel.
TEST(ProgressWindow, LongStatusIsShownWholeAndAShortOneRestoresTheDesign)
{
    ProgressWindow designed;
    designed.SetStatus(QStringLiteral("ただいま計算中"));
    designed.SetPercent(37);
    // Reference picture: a second window that only ever had the short status.
    const QImage designedPicture = designed.grab().toImage();

    ProgressWindow form;
    const auto& status = test::Child<QLabel>(form, "statusLabel");
    const auto& group = test::Child<QGroupBox>(form, "statusGroup");
    const auto& bar = test::Child<QProgressBar>(form, "progressBar");
    const auto& percent = test::Child<QLabel>(form, "percentLabel");
    form.SetPercent(37);
    const QString models[] = {QStringLiteral("ボルツマン分布・Ge"), QStringLiteral("ボルツマン分布・GaAs"),
                              QStringLiteral("フェルミ・ディラック分布・Si"), QStringLiteral("フェルミ・ディラック分布・Ge"),
                              QStringLiteral("フェルミ・ディラック分布・GaAs")};
    for (const QString& model : models) {
        const QString text = QStringLiteral("ただいま計算中（%1）").arg(model);
        form.SetStatus(text);
        const std::string name = model.toStdString();
        // The label is at least as wide as its text's advance, so no character is cut.
        EXPECT_GE(status.width(), status.fontMetrics().horizontalAdvance(text)) << name;
        EXPECT_GE(status.x(), 8) << name;
        // right() is inclusive, so the frame's last pixel column is width() - 1 and the margin is
        // 8 from there.
        EXPECT_LE(status.geometry().right(), group.width() - 1 - 8) << name;
        // Left margin x and right margin width - 1 - right differ by at most 1 px; for example a
        // frame 241 wide with a label 200 wide at x 20 has right 219 and margins 20 and 21.
        EXPECT_LE(std::abs(status.x() - (group.width() - 1 - status.geometry().right())), 1) << name << " not centred";
        // The designed differences (window 243 minus frame 241, frame minus bar 217, bar end 224
        // minus label 168) must hold at any width, so the three widen together.
        EXPECT_EQ(form.width() - group.width(), 243 - 241) << name;
        EXPECT_EQ(group.width() - bar.width(), 241 - 217) << name;
        EXPECT_EQ(bar.geometry().right() - percent.x(), 224 - 168) << name;
        EXPECT_EQ(form.height(), 93) << name;
        EXPECT_EQ(status.y(), 16) << name;
    }
    EXPECT_GT(form.width(), 243) << "the longest status is wider than the designed frame";

    form.SetStatus(QStringLiteral("ただいま計算中"));
    EXPECT_EQ(form.size(), QSize(243, 93));
    EXPECT_EQ(status.pos(), QPoint(80, 16));
    // Pixel equality with the reference shows nothing of the wide layout is left behind.
    EXPECT_EQ(form.grab().toImage(), designedPicture);
}

TEST(ProgressWindow, RepaintsOnlyWhenTheShownPercentChanges)
{
    ProgressWindow form;
    form.show();
    QCoreApplication::processEvents();
    PaintCounter paints;
    // Only the form is watched, so each count is one repaint of the window.
    form.installEventFilter(&paints);

    // The bar already stands at 0, but the label still reads "%": the first 0 is new.
    form.SetPercent(0);
    EXPECT_EQ(paints.count, 1);
    for (int step = 0; step < 99; ++step)
        form.SetPercent(0);
    EXPECT_EQ(paints.count, 1);

    // One repaint per whole percent over a sweep of 9901 points.
    for (int row = 0; row < 9901; ++row)
        form.SetPercent(row / 100);
    EXPECT_EQ(paints.count, 100);
    EXPECT_EQ(form.ProgressValue(), 99);
}

TEST(ProgressWindow, KeepsItsTextsWhileHidden)
{
    ProgressWindow form;
    form.show();
    form.SetStatus(QStringLiteral("計算完了"));
    form.SetPercent(100);
    form.hide();
    EXPECT_EQ(form.StatusText(), QStringLiteral("計算完了"));
    EXPECT_EQ(form.PercentText(), QStringLiteral("100 %\u3000完了"));
    EXPECT_EQ(form.ProgressValue(), 100);
}

} // namespace
} // namespace fermisim
