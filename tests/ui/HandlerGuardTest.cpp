#include "ui/widgets/HandlerGuard.h"

#include "base/Errors.h"
#include "support/ScriptedMessageBoxes.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace fermisim {
namespace {

// A window whose handler does part of its work and then meets a text that is no number.
class Window : public QWidget {
public:
    Window()
    {
        setObjectName(QStringLiteral("guardedWindow"));
        button = new QPushButton(this);
    }

    void HandlePress()
    {
        ++before;
        if (fail)
            throw ConversionError("'abc' は浮動小数点数ではありません");
        ++after;
    }

    QPushButton* button;
    bool fail = true;
    int before = 0;
    int after = 0;
};

TEST(HandlerGuard, ReportsTheMessageAndAbandonsOnlyTheRestOfTheHandler)
{
    ScriptedMessageBoxes messages;
    messages.Expect("'abc' は浮動小数点数ではありません", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok, "guardedWindow");
    Window window;
    ConnectGuarded(window.button, &QPushButton::clicked, &window, &Window::HandlePress, messages);

    EXPECT_NO_THROW(window.button->click());
    EXPECT_EQ(window.before, 1);
    EXPECT_EQ(window.after, 0);
    EXPECT_TRUE(messages.AllAnswered());
    EXPECT_TRUE(messages.failures.empty()) << messages.failures.front();

    window.fail = false;
    window.button->click();
    EXPECT_EQ(window.before, 2);
    EXPECT_EQ(window.after, 1);
    EXPECT_EQ(messages.Shown().size(), 1u);
}

// A handler of a control inside a window reports in a box owned by that window.
TEST(HandlerGuard, OwnerIsTheWindowOfTheReceiver)
{
    ScriptedMessageBoxes messages;
    messages.Expect("内部", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok, "guardedWindow");
    Window window;
    struct Inner : QWidget {
        using QWidget::QWidget;
        void Fail() { throw std::runtime_error("内部"); }
    };
    auto* inner = new Inner(&window);
    ConnectGuarded(window.button, &QPushButton::clicked, inner, &Inner::Fail, messages);
    window.button->click();
    EXPECT_TRUE(messages.AllAnswered());
    EXPECT_TRUE(messages.failures.empty()) << messages.failures.front();
}

TEST(HandlerGuard, RunGuardedPassesQuietHandlersThrough)
{
    ScriptedMessageBoxes messages;
    Window owner;
    int runs = 0;
    RunGuarded(messages, &owner, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(messages.Shown().empty());

    messages.Expect("浮動小数点演算でオーバーフローしました", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok,
                    "guardedWindow");
    RunGuarded(messages, &owner, [] { throw OverflowError(); });
    EXPECT_TRUE(messages.AllAnswered());
    EXPECT_TRUE(messages.failures.empty()) << messages.failures.front();
}

} // namespace
} // namespace fermisim
