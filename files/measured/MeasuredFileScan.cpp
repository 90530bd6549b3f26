/*
 * Turns the bytes of a measurements file into a MeasuredFileScan for the import dialog. The bytes
 * are checked for a UTF-16 mark, then decoded as UTF-8 when Qt finds them well-formed and as
 * Shift-JIS otherwise. The separator is then chosen from the first lines. A single pass over the
 * lines decides whether the first line is a header, fills the preview, counts the rows of data and
 * looks for a row with two numbers. The roles are guessed last, from the header and the column
 * count.
 */
#include "files/measured/MeasuredFileScan.h"

#include "files/text/FileFailure.h"
#include "files/measured/MeasuredTableLines.h"
#include "files/text/ShiftJis.h"
#include "files/text/TextFile.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>
#include <utility>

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
    // Plain ASCII is valid UTF-8 and is read as such. A UTF-8 byte-order mark passes the check and
    // is dropped afterwards.
    if (IsValidUtf8(bytes)) {
        encoding = TextEncoding::Utf8;
        if (bytes.starts_with(Utf8ByteOrderMark))
            bytes.remove_prefix(Utf8ByteOrderMark.size());
        return std::string(bytes);
    }
    // A single invalid byte anywhere sends the whole file to Shift-JIS.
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
    // At most SeparatorSampleLines lines from the reader are sampled, and the header is among
    // them.
    while (sampled < SeparatorSampleLines && lines.Next(line)) {
        ++sampled;
        for (std::size_t i = 0; i < Candidates.size(); ++i) {
            if (line.text.find(Candidates[i].first) != std::string_view::npos)
                ++linesWith[i];
        }
    }
    for (std::size_t i = 0; i < Candidates.size(); ++i) {
        // The test needs a strict majority: of 20 lines, 11 with a tab make it Tab, while 10 do
        // not. Tab is tried before semicolon and semicolon before comma, so when several reach a
        // majority the earlier one wins.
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

// A first line's cells, at most ColumnLimit; with Blanks a cell that starts with a bracket
// is the unit of the one before it. The cells beyond the limit are only looked at for a
// name of a role, so that such a column is refused, not passed over unseen.
struct HeaderCells {
    std::vector<std::string> cells;
    // The first cell beyond the limit that names a role, and its column from 0.
    std::optional<std::pair<std::size_t, std::string>> roleBeyondLimit;
};

HeaderCells CutHeaderCells(std::string_view line, ColumnSeparator separator)
{
    HeaderCells header;
    CellCutter cutter(line, separator);
    std::string cell;
    std::size_t columns = 0;
    while (cutter.Next(cell)) {
        // With Blanks, "T (K) n (cm^-3)" is cut as "T", "(K)", "n", "(cm^-3)", and each bracketed
        // cell joins the one before it. The first cell is never a unit.
        const bool unit = separator == ColumnSeparator::Blanks && columns > 0 && StartsWithBracket(cell);
        if (!unit)
            ++columns;
        // columns counts named cells but not units. Past ColumnLimit a cell is only checked for a
        // role, and the first such cell ends the cut.
        if (columns <= ColumnLimit) {
            if (unit)
                header.cells.back() += " " + cell;
            else
                header.cells.push_back(std::move(cell));
        } else if (!unit && RoleOfHeaderCell(cell) != ColumnRole::None) {
            // columns - 1 is the column counted from 0, so the 101st named cell is column 100.
            header.roleBeyondLimit.emplace(columns - 1, std::move(cell));
            break;
        }
    }
    // Empty cells at the end are dropped here as SplitCells drops them.
    while (!header.cells.empty() && header.cells.back().empty())
        header.cells.pop_back();
    return header;
}

bool HoldsText(const std::vector<std::string>& cells)
{
    return std::any_of(cells.begin(), cells.end(), [](const std::string& cell) {
        // Only NotANumber counts as text. "nan", "inf", out-of-range numbers and empty cells do
        // not make a line a header.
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
    // An empty text means the file was read in full within the limit.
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
    // This is checked on the raw bytes, before any decoding.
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
        // Only the first line from the reader can be the header. A later line that holds text is a
        // row of data, and it only leaves twoNumbersInARow unchanged.
        if (first) {
            first = false;
            HeaderCells header = CutHeaderCells(line.text, scan.separator);
            if (HoldsText(header.cells)) {
                // A role-naming cell beyond the limit refuses the file only when that line is
                // taken as the header.
                if (const auto& beyond = header.roleBeyondLimit)
                    ThrowReadFailure(path, "見出しの " + std::to_string(beyond->first + 1) + " 列目 '"
                                               + QuotedText(beyond->second) + "' は読む範囲の外です（"
                                               + std::to_string(ColumnLimit) + " 列目までを読みます）");
                scan.headerLine = line.number;
                scan.header = std::move(header.cells);
                // The header sets the starting column count, and preview rows can raise it.
                scan.columnCount = scan.header.size();
                continue;
            }
        }
        ++dataRows;
        // Once the preview is full and a row with two numbers has been seen, later rows are only
        // counted, not split. Until such a row appears, every row is split so it can be looked
        // for.
        if (scan.preview.size() == PreviewRowLimit && twoNumbersInARow)
            continue;
        std::vector<std::string> cells = SplitCells(line.text, scan.separator);
        twoNumbersInARow = twoNumbersInARow || NumberCount(cells) >= 2;
        if (scan.preview.size() < PreviewRowLimit) {
            // Only preview rows widen the column count, so later rows with more cells leave it
            // unchanged.
            scan.columnCount = std::max(scan.columnCount, cells.size());
            scan.preview.push_back({line.number, std::move(cells)});
        }
    }
    // This is tested before the row limit, so a long file with no such row gets this message.
    if (!twoNumbersInARow)
        ThrowReadFailure(path, "数値が 2 つ以上並んだ行がありません");
    if (dataRows > MeasuredRowLimit)
        ThrowReadFailure(path, "データの行が多すぎます（" + std::to_string(MeasuredRowLimit) + " 行までのファイルを読みます）");
    // Without a header, scan.header is empty and the roles fall back to T, n and uncertainty by
    // position.
    scan.roles = GuessColumnRoles(scan.header, scan.columnCount);
    return scan;
}

} // namespace fermisim
