// The version window and the ReadMe window: design, texts, showing and hiding, and help
// texts that agree with what the program really shows.

#include "support/CaseNames.h"
#include "support/WidgetLookup.h"

#include "files/resultset/ResultStore.h"
#include "base/Errors.h"
#include "files/settings/OptionsFile.h"
#include "ui/widgets/MessageBoxes.h"
#include "base/Version.h"
#include "ui/AboutDialog.h"
#include "ui/MainWindow.h"
#include "ui/ReadmeWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace fermisim {
namespace {

using test::Child;

// Answers every box with OK and keeps its text.
class RecordingMessageBoxes : public MessageBoxes {
public:
    MessageAnswer show(const MessageRequest& request) override
    {
        texts.push_back(request.text);
        return MessageAnswer::Ok;
    }

    std::vector<std::string> texts;
};

// ---------------------------------------------------------------------------------------
// Version window

TEST(AboutBox, DesignedFixedDialog)
{
    AboutDialog box;
    EXPECT_EQ(box.objectName(), QStringLiteral("aboutDialog"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_TRUE(box.isWindow());
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.isModal());
    EXPECT_EQ(box.size(), QSize(298, 213));
    EXPECT_EQ(box.minimumSize(), QSize(298, 213));
    EXPECT_EQ(box.maximumSize(), QSize(298, 213));
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
}

TEST(AboutBox, FrameCentredOnTheScreen)
{
    AboutDialog box;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The frame: a 4 px border on every side and a 19 px caption above the client area.
    const QRect frame(box.pos(), box.size().grownBy(QMargins(4, 23, 4, 4)));
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1)
        << "frame centre x " << frame.center().x() << ", screen centre x " << screen.center().x();
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1)
        << "frame centre y " << frame.center().y() << ", screen centre y " << screen.center().y();
}

TEST(AboutBox, PictureAndLabelsLieOnThePanel)
{
    AboutDialog box;
    for (const char* label : {"programIcon", "productName", "versionLabel", "releaseDateLabel", "subjectLabel", "projectNameLabel", "makerLabel"})
        EXPECT_EQ(Child<QWidget>(box, label).parentWidget()->objectName(), QStringLiteral("detailsPanel")) << label;
}

TEST(AboutBox, TextsOfTheLabels)
{
    AboutDialog box;
    EXPECT_EQ(Child<QLabel>(box, "productName").text(), QString::fromUtf8(ProgramTitle));
    EXPECT_EQ(Child<QLabel>(box, "versionLabel").text(), QStringLiteral("Version\u3000") + QLatin1String(ProgramVersion));
    EXPECT_TRUE(Child<QLabel>(box, "releaseDateLabel").text().contains(QRegularExpression(QStringLiteral("^\\d{4}年\\d{1,2}月$"))))
        << Child<QLabel>(box, "releaseDateLabel").text().toStdString();
    EXPECT_EQ(Child<QLabel>(box, "projectNameLabel").text(), QStringLiteral("fermisim project"));
    EXPECT_FALSE(Child<QLabel>(box, "subjectLabel").text().isEmpty());
    EXPECT_FALSE(Child<QLabel>(box, "makerLabel").text().isEmpty());
    EXPECT_TRUE(Child<QLabel>(box, "subjectLabel").wordWrap());
    EXPECT_EQ(Child<QPushButton>(box, "okButton").text(), QStringLiteral("OK"));
}

TEST(AboutBox, EveryLineShowsItsWholeText)
{
    AboutDialog box;
    for (const char* name : {"productName", "versionLabel", "releaseDateLabel", "subjectLabel", "projectNameLabel", "makerLabel"}) {
        const auto* label = &Child<QLabel>(box, name);
        const QSize needed = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                               : label->sizeHint();
        EXPECT_GE(label->width(), needed.width()) << name;
        EXPECT_GE(label->height(), needed.height()) << name;
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry())) << name;
    }
    // One line each: the wrapping line must not run into the line below it.
    const auto* subject = &Child<QLabel>(box, "subjectLabel");
    EXPECT_LE(subject->geometry().bottom(), Child<QLabel>(box, "projectNameLabel").y())
        << "Subject bottom " << subject->geometry().bottom();
}

TEST(AboutBox, PanelWithDoubleBevelAndCentredCaption)
{
    AboutDialog box;
    const auto* panel = &Child<QFrame>(box, "detailsPanel");
    // An etched edge: lowered outside, raised inside.
    EXPECT_EQ(panel->frameShape(), QFrame::Box);
    EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(panel->lineWidth(), 1);
    EXPECT_EQ(panel->midLineWidth(), 0);
    EXPECT_TRUE(panel->autoFillBackground());
    EXPECT_EQ(panel->backgroundRole(), QPalette::Base);

    const auto* caption = &Child<QLabel>(box, "detailsCaption");
    EXPECT_EQ(caption->text(), QStringLiteral("↓ 詳細情報 ↓"));
    EXPECT_EQ(caption->parentWidget(), panel);
    EXPECT_EQ(caption->geometry(), panel->rect());
    EXPECT_EQ(caption->alignment(), Qt::AlignCenter);
    // The caption sits between the upper and the lower group of labels.
    const int middle = panel->rect().center().y();
    const int half = caption->fontMetrics().height() / 2;
    EXPECT_GT(middle - half, Child<QLabel>(box, "releaseDateLabel").geometry().bottom());
    EXPECT_LT(middle + half, Child<QLabel>(box, "subjectLabel").y());
}

TEST(AboutBox, PictureStretchedToTheIcon)
{
    AboutDialog box;
    const auto* icon = &Child<QLabel>(box, "programIcon");
    const QPixmap picture = icon->pixmap();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(55, 54));
    EXPECT_TRUE(icon->hasScaledContents());

    // A drawing, not a blank: many colours across the picture.
    const QImage image = picture.toImage();
    QList<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (!colours.contains(image.pixel(x, y)))
                colours.append(image.pixel(x, y));
    EXPECT_GT(colours.size(), 10);
}

TEST(AboutBox, OkHidesTheWindowAndItCanBeShownAgain)
{
    AboutDialog box;
    box.ShowAndRaise();
    ASSERT_TRUE(box.isVisible());
    Child<QPushButton>(box, "okButton").click();
    EXPECT_FALSE(box.isVisible());

    box.ShowAndRaise();
    EXPECT_TRUE(box.isVisible());
}

TEST(AboutBox, EnterPressesTheDefaultButton)
{
    AboutDialog box;
    EXPECT_TRUE(Child<QPushButton>(box, "okButton").isDefault());
    box.ShowAndRaise();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &enter);
    EXPECT_FALSE(box.isVisible());
}

// ---------------------------------------------------------------------------------------
// Showing one window while the other is open

TEST(InfoWindows, ShowingAnOpenWindowBringsItToTheFront)
{
    AboutDialog box;
    ReadmeWindow readme;
    box.ShowAndRaise();
    readme.ShowAndRaise();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &readme);

    box.ShowAndRaise();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &box);
    EXPECT_TRUE(readme.isVisible()) << "the other window stays open beside it";

    int aboutBoxes = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
        aboutBoxes += window->isVisible() && window->objectName() == QStringLiteral("aboutDialog");
    EXPECT_EQ(aboutBoxes, 1);
}

// ---------------------------------------------------------------------------------------
// ReadMe window

TEST(ReadMe, DesignedResizableWindow)
{
    ReadmeWindow form;
    EXPECT_EQ(form.objectName(), QStringLiteral("readmeWindow"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("ReadMe"));
    EXPECT_TRUE(form.isWindow());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.pos(), QPoint(498, 219));
    // Outer size 468 x 461 less a 4 px frame and a 19 px caption.
    EXPECT_EQ(form.size(), QSize(460, 434));
    EXPECT_LT(form.minimumWidth(), form.width());
    EXPECT_GT(form.maximumWidth(), form.width());
    EXPECT_LT(form.minimumHeight(), form.height());
    EXPECT_GT(form.maximumHeight(), form.height());
}

TEST(ReadMe, PagesAndTheirMemos)
{
    struct Row {
        const char* page;
        const char16_t* caption;
        const char* memo;
        Qt::ScrollBarPolicy vertical;
    };
    const Row rows[] = {
        {"introductionTab", u"はじめに", "introductionText", Qt::ScrollBarAlwaysOff},
        {"usageTab", u"使用方法", "usageText", Qt::ScrollBarAlwaysOn},
        {"errorsTab", u"エラーについて", "errorsText", Qt::ScrollBarAlwaysOff},
        {"historyTab", u"更新履歴", "historyText", Qt::ScrollBarAlwaysOff},
    };
    ReadmeWindow form;
    const auto* pages = &Child<QTabWidget>(form, "pages");
    ASSERT_EQ(pages->count(), static_cast<int>(std::size(rows)));
    for (int index = 0; index < pages->count(); ++index) {
        const Row& row = rows[index];
        EXPECT_EQ(pages->widget(index)->objectName(), QString::fromLatin1(row.page));
        EXPECT_EQ(pages->tabText(index), QString::fromUtf16(row.caption)) << row.page;
        const auto* memo = &Child<QPlainTextEdit>(form, row.memo);
        EXPECT_EQ(memo->parentWidget(), pages->widget(index)) << row.memo;
        EXPECT_EQ(memo->verticalScrollBarPolicy(), row.vertical) << row.memo;
        EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << row.memo;
        EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth) << row.memo;
        EXPECT_FALSE(memo->isReadOnly()) << row.memo;
        EXPECT_FALSE(memo->toPlainText().isEmpty()) << row.memo;
    }
}

TEST(ReadMe, SecondPageInFrontWhenCreated)
{
    ReadmeWindow form;
    const auto* pages = &Child<QTabWidget>(form, "pages");
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("usageTab"));
}

TEST(ReadMe, ChosenPageAndTypedTextStayWhileHidden)
{
    ReadmeWindow form;
    auto* pages = &Child<QTabWidget>(form, "pages");
    for (const int chosen : {0, 3, 2, 1}) {
        form.ShowAndRaise();
        pages->setCurrentIndex(chosen);
        form.close();
        EXPECT_FALSE(form.isVisible());
        form.ShowAndRaise();
        EXPECT_EQ(pages->currentIndex(), chosen);
    }

    auto* memo = &Child<QPlainTextEdit>(form, "historyText");
    memo->appendPlainText(QStringLiteral("メモ"));
    form.close();
    form.ShowAndRaise();
    EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral("\nメモ")));

    // Nothing typed is stored: a new window starts from the designed text.
    const ReadmeWindow fresh;
    EXPECT_FALSE(Child<QPlainTextEdit>(fresh, "historyText").toPlainText().contains(QStringLiteral("メモ")));
}

TEST(ReadMe, PagesWithoutScrollBarsShowTheirWholeText)
{
    ReadmeWindow form;
    form.ShowAndRaise();
    auto* pages = &Child<QTabWidget>(form, "pages");
    for (const int index : {0, 2, 3}) {
        pages->setCurrentIndex(index);
        QCoreApplication::processEvents();
        const auto* memo = pages->currentWidget()->findChild<QPlainTextEdit*>();
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0)
            << memo->objectName().toStdString() << " has lines below its lower edge";
    }
}

TEST(ReadMe, HelpLinesFitTheirMemosWithoutWrapping)
{
    ReadmeWindow form;
    form.ShowAndRaise();
    auto* pages = &Child<QTabWidget>(form, "pages");
    for (int index = 0; index < pages->count(); ++index) {
        pages->setCurrentIndex(index);
        QCoreApplication::processEvents();
        const auto* memo = pages->currentWidget()->findChild<QPlainTextEdit*>();
        ASSERT_NE(memo, nullptr);
        const std::string name = memo->objectName().toStdString();
        const int room = memo->viewport()->width() - 2 * static_cast<int>(memo->document()->documentMargin());
        const QFontMetrics metrics(memo->font());
        for (const QString& line : memo->toPlainText().split(QLatin1Char('\n')))
            EXPECT_LE(metrics.horizontalAdvance(line), room) << name << ": " << line.toStdString();
    }
}

// The design's four sections and one on what the program does beyond them.
TEST(ReadMe, OperationPageHasSixIndentedSections)
{
    ReadmeWindow form;
    const QStringList lines = Child<QPlainTextEdit>(form, "usageText").toPlainText().split(QLatin1Char('\n'));
    EXPECT_GE(lines.size(), 60);
    EXPECT_LE(lines.size(), 100);
    EXPECT_EQ(lines.first().trimmed(), QStringLiteral("操作方法"));

    QStringList sections;
    for (const QString& line : lines.mid(1)) {
        if (line.isEmpty())
            continue;
        if (line.contains(QRegularExpression(QStringLiteral("^[１-６]．"))))
            sections.append(line);
        else
            EXPECT_TRUE(line.startsWith(QChar(0x3000))) << "not indented: " << line.toStdString();
    }
    ASSERT_EQ(sections.size(), 6);
    EXPECT_EQ(sections[2], QStringLiteral("３．Save、Load機能について"));
    EXPECT_EQ(sections[3], QStringLiteral("４．オプションについて"));
    EXPECT_EQ(sections[4], QStringLiteral("５．結果の比較、グラフのメニュー、計算モデルについて"));
    EXPECT_EQ(sections[5], QStringLiteral("６．測定データとフィットについて"));
}

TEST(ReadMe, PageTextsNameWhatTheProgramShows)
{
    struct Row {
        const char* memo;
        const char16_t* text;
    };
    const Row rows[] = {
        {"introductionText", u"Debian 12 (x86-64) の Qt 6.4 で動作を確認しました"},
        {"introductionText", u"「使用方法」"},
        {"usageText", u"\u3000・開始ボタン\n"},
        {"usageText", u"\u3000・保存ボタン\n"},
        {"usageText", u"\u3000・読み込みボタン\n"},
        {"usageText", u"\u3000・グラフ化ボタン\n"},
        {"usageText", u"\u3000・クリアボタン\n"},
        {"usageText", u"\u3000・終了ボタン\n"},
        {"usageText", u"「ドナーとアクセプタが一つずつの時」"},
        {"usageText", u"0 から 10"},
        {"usageText", u"data フォルダ"},
        {"usageText", u"メニューの「その他」から「オプション」"},
        {"usageText", u"「CSV で書き出す…」"},
        {"usageText", u"「基準線を表示」"},
        {"usageText", u"「表示を元に戻す」"},
        {"usageText", u"「計算モデル」"},
        {"errorsText", u"・オプションに関するエラー\n"},
        {"errorsText", u"option.DAT"},
        {"errorsText", u"scripts/run"},
        {"historyText", u"更新履歴\n\n"},
    };
    ReadmeWindow form;
    for (const Row& row : rows)
        EXPECT_TRUE(Child<QPlainTextEdit>(form, row.memo).toPlainText().contains(QString::fromUtf16(row.text)))
            << row.memo << " lacks " << QString::fromUtf16(row.text).toStdString();
    for (const char* memo : {"introductionText", "usageText", "errorsText", "historyText"}) {
        const QString text = Child<QPlainTextEdit>(form, memo).toPlainText();
        EXPECT_FALSE(text.contains(QStringLiteral("opetion"))) << memo;
        EXPECT_FALSE(text.contains(QStringLiteral("Windows"))) << memo;
    }
}

// The first page opens with the title and the version the build was made with.
TEST(ReadMe, FirstPageStartsWithTheVersion)
{
    const ReadmeWindow form;
    const QString first = Child<QPlainTextEdit>(form, "introductionText").toPlainText().section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(first, QStringLiteral("\u3000\u3000\u3000\u3000\u3000フェルミ準位シミュレータ\u3000Version\u3000")
                         + QLatin1String(ProgramVersion));
}

// The options-file messages the help quotes, as the main window shows them at its start.
struct OptionsFileCase {
    const char* name;
    std::string_view bytes;  // option/option.DAT; empty: no option folder at all
};

class OptionsErrorHelp : public ::testing::TestWithParam<OptionsFileCase> {};

TEST_P(OptionsErrorHelp, HelpQuotesTheMessageExactly)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path working(folder.path().toStdString());
    if (!GetParam().bytes.empty()) {
        std::filesystem::create_directory(working / "option");
        std::ofstream(working / "option" / "option.DAT", std::ios::binary) << GetParam().bytes;
    }
    RecordingMessageBoxes messages;
    ResultStore store(working);
    const MainWindow window(store, messages);
    ASSERT_EQ(messages.texts.size(), 1u);

    ReadmeWindow form;
    const QString help = Child<QPlainTextEdit>(form, "errorsText").toPlainText();
    EXPECT_TRUE(help.contains(QString::fromStdString(messages.texts.front())))
        << "the program shows: " << messages.texts.front();
}

INSTANTIATE_TEST_SUITE_P(
    ReadMe, OptionsErrorHelp,
    ::testing::Values(
        OptionsFileCase{"NotFound", {}},
        // A first line that reads as another number: the file is refused.
        OptionsFileCase{"WrongMarker", "//54321\r\n0\r\n0\r\n\\\r\n\\\r\n"},
        // Line 2 is the Shift-JIS ellipsis, so the conversion message reads as the help
        // quotes it, with the ellipsis standing for any text that is not a number.
        OptionsFileCase{"NotANumber", "//12345\r\n\x81\x63\r\n0\r\n\\\r\n\\\r\n"}),
    test::ByName());

TEST(ReadMe, HelpSaysAFailedOptionsWriteNamesTheFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // No option folder below the working folder: the write must fail and say where.
    try {
        WriteOptionsFile(std::filesystem::path(folder.path().toStdString()), Options{});
        ADD_FAILURE() << "writing into a missing folder succeeded";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string_view(error.what()).find("option.DAT"), std::string_view::npos) << error.what();
    }
    ReadmeWindow form;
    EXPECT_TRUE(Child<QPlainTextEdit>(form, "errorsText").toPlainText().contains(QStringLiteral("ファイルの名前と")));
}

} // namespace
} // namespace fermisim
