#include "support/WidgetLookup.h"

#include "ui/ProgressWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <vector>

namespace fermisim {
namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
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
    EXPECT_EQ(form.objectName(), QStringLiteral("Form3"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("状況報告"));
    EXPECT_EQ(form.pos(), QPoint(426, 348));
    EXPECT_TRUE(form.isWindow());
    EXPECT_FALSE(form.isVisible());

    EXPECT_TRUE(test::Child<QGroupBox>(form, "statusGroup").title().isEmpty());

    const auto* bar = &test::Child<QProgressBar>(form, "progressBar");
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_FALSE(bar->isTextVisible());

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
        form.SetProgress(row.percent);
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
        EXPECT_EQ(statusLabel->size(), statusLabel->sizeHint()) << status.toStdString();
        EXPECT_EQ(statusLabel->pos(), QPoint(80, 16)) << status.toStdString();
    }
    // Up, down and up again, as a sweep and the drawing after it go, and beyond the range.
    std::vector<int> percents;
    for (int percent = 0; percent <= 100; percent += 3)
        percents.push_back(percent);
    for (int percent = 100; percent >= 0; percent -= 7)
        percents.push_back(percent);
    percents.insert(percents.end(), {5, 55, 100, 101, 1000, -1, 9});
    for (int percent : percents) {
        form.SetProgress(percent);
        EXPECT_EQ(percentLabel->size(), percentLabel->sizeHint()) << percent;
        EXPECT_EQ(percentLabel->pos(), QPoint(168, 30)) << percent;
    }
    EXPECT_GT(percentLabel->width(), 6);
}

TEST(ProgressWindow, RepaintsOnlyWhenTheShownPercentChanges)
{
    ProgressWindow form;
    form.show();
    QCoreApplication::processEvents();
    PaintCounter paints;
    form.installEventFilter(&paints);

    // The bar already stands at 0, but the label still reads "%": the first 0 is new.
    form.SetProgress(0);
    EXPECT_EQ(paints.count, 1);
    for (int step = 0; step < 99; ++step)
        form.SetProgress(0);
    EXPECT_EQ(paints.count, 1);

    // One repaint per whole percent over a sweep of 9901 points.
    for (int row = 0; row < 9901; ++row)
        form.SetProgress(row / 100);
    EXPECT_EQ(paints.count, 100);
    EXPECT_EQ(form.ProgressValue(), 99);
}

TEST(ProgressWindow, KeepsItsTextsWhileHidden)
{
    ProgressWindow form;
    form.show();
    form.SetStatus(QStringLiteral("計算完了"));
    form.SetProgress(100);
    form.hide();
    EXPECT_EQ(form.StatusText(), QStringLiteral("計算完了"));
    EXPECT_EQ(form.PercentText(), QStringLiteral("100 %\u3000完了"));
    EXPECT_EQ(form.ProgressValue(), 100);
}

} // namespace
} // namespace fermisim
