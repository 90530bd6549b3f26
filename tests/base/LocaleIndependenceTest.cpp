#include "base/Conversions.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace fermisim {
namespace {

// Qt sets the process locale from the environment; a German one writes and reads
// ',' as the decimal mark in the C library. The conversions must not follow it.
class LocaleIndependenceTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr && std::string(std::localeconv()->decimal_point) == ",")
                return;
        }
        std::setlocale(LC_ALL, saved_.c_str());
        GTEST_SKIP() << "no locale with ',' as decimal mark is installed";
    }

    void TearDown() override
    {
        std::setlocale(LC_ALL, saved_.c_str());
    }

private:
    std::string saved_;
};

TEST_F(LocaleIndependenceTest, ReadsAndWritesThePoint)
{
    EXPECT_EQ(1.5, StrToFloat("1.5"));
    EXPECT_EQ(-2.5e-7, StrToFloat(" -2.5e-7 "));
    EXPECT_THROW(StrToFloat("1,5"), ConversionError);
    EXPECT_EQ("1.5", FormatFixed1(1.5));
    EXPECT_EQ("1.500000", FormatFixed6(1.5));
    EXPECT_EQ("1.50000000e+00", FormatScientific8(1.5));
    EXPECT_EQ("1.5", FormatGeneral(1.5));
    EXPECT_EQ("2.5E-7", FormatGeneral(2.5e-7));
    EXPECT_EQ(10.1, RoundFixed1(10.099999999));
    EXPECT_EQ("-1234567", IntToStr(-1234567));
}

} // namespace
} // namespace fermisim
