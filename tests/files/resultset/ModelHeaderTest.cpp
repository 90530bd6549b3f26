// A result set of a carrier model other than the default one: two more header lines after
// the conduction type, read back by a load and a preview; the default model's set keeps its
// bytes.

#include "files/FileObjectFixture.h"

#include "files/resultset/HeaderText.h"
#include "files/resultset/ResultFiles.h"
#include "files/text/ShiftJis.h"
#include "support/CaseNames.h"

namespace fermisim::test {
namespace {

struct ModelRow {
    const char* name;
    int mode;
    CarrierModel model;
    std::string statisticsLine;  // Shift-JIS bytes without CR LF
    std::string crystalLine;
};

std::string Sjis(std::string_view text)
{
    return *EncodeShiftJis(text);
}

class ModelHeader : public FileObjectTest, public ::testing::WithParamInterface<ModelRow> {
protected:
    // The design texts of the mode under this number, for rows of this model.
    static ResultHeader HeaderOf(const std::string& number, int mode, const CarrierModel& model)
    {
        ResultHeader header = DesignHeader(mode, number);
        header.model = model;
        return header;
    }

    void Save(const ResultHeader& header)
    {
        std::vector<ResultRow> rows;
        for (int row = 0; row < SweepPointCount; ++row)
            rows.push_back(RowFromStoredValues(10 + row / 10.0, 0, 0, 0));
        files.SaveData(header, rows);
    }

    std::vector<std::string> HeaderLines() const
    {
        const std::string bytes = ReadBytes(DataFolder() / "data5_00.dat");
        std::vector<std::string> lines;
        for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(bytes.substr(start, end - start));
        return lines;
    }
};

TEST_P(ModelHeader, AddsTwoLinesThatALoadAndAPreviewReadBack)
{
    const ModelRow& row = GetParam();
    const ResultHeader saved = HeaderOf("5", row.mode, row.model);
    Save(saved);

    const std::vector<std::string> lines = HeaderLines();
    const std::size_t defaultLines = 7 + ParameterFields(row.mode).size();
    ASSERT_EQ(lines.size(), defaultLines + 2);
    EXPECT_EQ(lines[defaultLines - 1].rfind(KeyBytes(HeaderKey::ConductionType), 0), 0u);
    EXPECT_EQ(lines[defaultLines], row.statisticsLine);
    EXPECT_EQ(lines[defaultLines + 1], row.crystalLine);
    EXPECT_EQ(HeaderModel(lines), row.model);

    const LoadedSet loaded = files.LoadData("5");
    ASSERT_EQ(loaded.reading, HeaderReading::Read);
    EXPECT_EQ(loaded.header.model, row.model);
    EXPECT_EQ(HeaderInWords(loaded.header), HeaderInWords(saved));
    EXPECT_EQ(loaded.Warning(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Models, ModelHeader,
    ::testing::Values(ModelRow{"FermiDiracSiliconMode0", 0, {Statistics::FermiDirac, Crystal::Si},
                               Sjis("%キャリア統計 フェルミ・ディラック分布"), Sjis("%結晶 Si")},
                      ModelRow{"BoltzmannGermaniumMode1", 1, {Statistics::Boltzmann, Crystal::Ge},
                               Sjis("%キャリア統計 ボルツマン分布"), Sjis("%結晶 Ge")},
                      ModelRow{"FermiDiracGalliumArsenideMode2", 2, {Statistics::FermiDirac, Crystal::GaAs},
                               Sjis("%キャリア統計 フェルミ・ディラック分布"), Sjis("%結晶 GaAs")},
                      ModelRow{"BoltzmannReferenceSiliconMode1", 1, {Statistics::Boltzmann, Crystal::SiReference},
                               Sjis("%キャリア統計 ボルツマン分布"), Sjis("%結晶 Si-ref")}),
    ByName());

using DefaultModelHeader = ModelHeader;

// The default model writes the lines of every earlier version, and reading those gives it.
TEST_F(DefaultModelHeader, KeepsTheEarlierBytes)
{
    ResultHeader header = HeaderOf("0", 0, CarrierModel{});
    header.conductionType = "ｎ 型";
    Save(header);
    EXPECT_EQ(ReadBytes(DataFolder() / "data0_00.dat"), FixtureBytes("results/header_mode0_design.dat"));
}

// Lines a reader does not know the values of leave that part of the model at its default.
TEST_F(DefaultModelHeader, UnknownModelNamesReadAsTheDefaultParts)
{
    Save(HeaderOf("5", 0, CarrierModel{Statistics::FermiDirac, Crystal::Ge}));
    std::vector<std::string> lines = HeaderLines();
    lines[lines.size() - 2] = Sjis("%キャリア統計 量子");
    EXPECT_EQ(HeaderModel(lines), (CarrierModel{Statistics::Boltzmann, Crystal::Ge}));
    lines.back() = Sjis("%結晶 InP");
    EXPECT_EQ(HeaderModel(lines), CarrierModel{});
    lines[5] = Sjis("%条件 x");
    EXPECT_EQ(HeaderModel(lines), CarrierModel{});
}

} // namespace
} // namespace fermisim::test
