#include "files/MeasuredFileScan.h"

#include "files/FileFailure.h"
#include "files/MeasuredTableLines.h"
#include "files/ShiftJis.h"
#include "files/TextFile.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <system_error>

namespace fermisim {

namespace {

using namespace std::string_view_literals;

constexpr std::size_t SeparatorSampleLines = 20;

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::array Utf16ByteOrderMarks{"\xFF\xFE"sv, "\xFE\xFF"sv};

// Well-formed UTF-8 as Qt's decoder judges it: an overlong form, a surrogate, a code point
// beyond U+10FFFF or a sequence cut at the end is an error.
bool IsValidUtf8(std::string_view bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

std::string DecodedText(std::string_view bytes, TextEncoding& encoding)
{
    if (IsValidUtf8(bytes)) {
        encoding = TextEncoding::Utf8;
        if (bytes.starts_with(Utf8ByteOrderMark))
            bytes.remove_prefix(Utf8ByteOrderMark.size());
        return std::string(bytes);
    }
    encoding = TextEncoding::ShiftJis;
    return DecodeShiftJis(bytes);
}

ColumnSeparator DetectSeparator(std::string_view text)
{
    constexpr std::array<std::pair<char, ColumnSeparator>, 3> Candidates{{
        {'\t', ColumnSeparator::Tab},
        {';', ColumnSeparator::Semicolon},
        {',', ColumnSeparator::Comma},
    }};
    std::array<std::size_t, Candidates.size()> linesWith{};
    std::size_t sampled = 0;
    TableLineReader lines(text);
    TableLine line;
    while (sampled < SeparatorSampleLines && lines.Next(line)) {
        ++sampled;
        for (std::size_t i = 0; i < Candidates.size(); ++i) {
            if (line.text.find(Candidates[i].first) != std::string_view::npos)
                ++linesWith[i];
        }
    }
    for (std::size_t i = 0; i < Candidates.size(); ++i) {
        if (2 * linesWith[i] > sampled)
            return Candidates[i].second;
    }
    return ColumnSeparator::Blanks;
}

bool StartsWithBracket(std::string_view cell)
{
    constexpr std::array Brackets{"("sv, "["sv, "（"sv, "［"sv, "【"sv};
    return std::any_of(Brackets.begin(), Brackets.end(), [cell](std::string_view b) { return cell.starts_with(b); });
}

std::vector<std::string> HeaderCells(std::string_view line, ColumnSeparator separator)
{
    std::vector<std::string> cells = SplitCells(line, separator);
    if (separator != ColumnSeparator::Blanks)
        return cells;
    std::vector<std::string> merged;
    for (std::string& cell : cells) {
        if (!merged.empty() && StartsWithBracket(cell))
            merged.back() += " " + cell;
        else
            merged.push_back(std::move(cell));
    }
    return merged;
}

bool HoldsText(const std::vector<std::string>& cells)
{
    return std::any_of(cells.begin(), cells.end(), [](const std::string& cell) {
        return ReadCellNumber(cell).kind == CellNumber::Kind::NotANumber;
    });
}

std::size_t NumberCount(const std::vector<std::string>& cells)
{
    return static_cast<std::size_t>(std::count_if(cells.begin(), cells.end(), [](const std::string& cell) {
        return ReadCellNumber(cell).kind == CellNumber::Kind::Number;
    }));
}

// The cause of a refused read, as ReadFailureText words it.
std::string ReadProblem(const TextFile& file, const std::filesystem::path& path)
{
    switch (file.status) {
    case TextFile::Status::Read:
        break;
    case TextFile::Status::Missing:
        return "ファイルがありません";
    case TextFile::Status::NotRegular:
        return std::string(NotRegularFileCause);
    case TextFile::Status::Unreadable: {
        std::error_code error;
        return std::filesystem::is_directory(path, error) ? "フォルダです" : "読み込めません";
    }
    }
    if (file.longerThanLimit)
        return "大きすぎます（" + std::to_string(MeasuredFileByteLimit >> 20) + " MiB までのファイルを読みます）";
    return {};
}

} // namespace

MeasuredFileScan ScanMeasuredFile(const std::filesystem::path& path)
{
    const TextFile file = ReadFileBytes(path, MeasuredFileByteLimit);
    if (const std::string problem = ReadProblem(file, path); !problem.empty())
        ThrowReadFailure(path, problem);
    return ScanMeasuredBytes(path, file.text);
}

MeasuredFileScan ScanMeasuredBytes(const std::filesystem::path& path, std::string_view bytes)
{
    if (std::any_of(Utf16ByteOrderMarks.begin(), Utf16ByteOrderMarks.end(),
                    [bytes](std::string_view mark) { return bytes.starts_with(mark); }))
        ThrowReadFailure(path, "UTF-16 のテキストです。UTF-8 か Shift-JIS で保存したファイルを読みます");

    MeasuredFileScan scan;
    scan.path = path;
    scan.text = DecodedText(bytes, scan.encoding);
    scan.separator = DetectSeparator(scan.text);

    TableLineReader lines(scan.text);
    TableLine line;
    bool twoNumbersInARow = false;
    bool first = true;
    std::size_t dataRows = 0;
    while (lines.Next(line)) {
        if (first) {
            first = false;
            std::vector<std::string> cells = HeaderCells(line.text, scan.separator);
            if (HoldsText(cells)) {
                scan.headerLine = line.number;
                scan.header = std::move(cells);
                scan.columnCount = scan.header.size();
                continue;
            }
        }
        ++dataRows;
        if (scan.preview.size() == PreviewRowLimit && twoNumbersInARow)
            continue;
        std::vector<std::string> cells = SplitCells(line.text, scan.separator);
        twoNumbersInARow = twoNumbersInARow || NumberCount(cells) >= 2;
        if (scan.preview.size() < PreviewRowLimit) {
            scan.columnCount = std::max(scan.columnCount, cells.size());
            scan.preview.push_back({line.number, std::move(cells)});
        }
    }
    if (!twoNumbersInARow)
        ThrowReadFailure(path, "数値が 2 つ以上並んだ行がありません");
    if (dataRows > MeasuredRowLimit)
        ThrowReadFailure(path, "データの行が多すぎます（" + std::to_string(MeasuredRowLimit) + " 行までのファイルを読みます）");
    scan.roles = GuessColumnRoles(scan.header, scan.columnCount);
    return scan;
}

} // namespace fermisim
