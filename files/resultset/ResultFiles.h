#pragma once
// The result set on disk: for file number N (the sample-number text, used as it stands) the
// header file data/dataN_00.dat and the data files data/dataN_1.dat .. data/dataN_10.dat,
// Shift-JIS text with CR LF line ends. A header line is a key followed directly by a text as
// it was typed; readers cut the key by its length in Shift-JIS bytes.

#include "calc/SweepResult.h"
#include "files/resultset/HeaderText.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fermisim {

inline constexpr int DataFileCount = 10;
inline constexpr int RowsPerDataFile = 1000;

std::filesystem::path HeaderFilePath(const std::filesystem::path& workingFolder, const std::string& numberText);
// Data file k = 1..10 holds rows (k - 1) * 1000 to k * 1000 - 1.
std::filesystem::path DataFilePath(const std::filesystem::path& workingFolder, const std::string& numberText, int k);

// A row as a data-file line holds it, without the line end: T (K), Ef (eV), n and p
// (cm^-3) in the 15-digit general format, separated by single blanks.
void AppendRowLine(std::string& text, const ResultRow& row);

// The lock and the commit journal of the set whose header file this is, beside it:
// data/dataN.lock and data/dataN.journal for data/dataN_00.dat.
std::filesystem::path SetLockPath(const std::filesystem::path& headerFile);
std::filesystem::path SetJournalPath(const std::filesystem::path& headerFile);

// The bare names of the eleven files of the set whose header file this is: the header
// file's own name, then data files 1..10. A commit journal of the set may name no others.
std::vector<std::string> SetFileNames(const std::filesystem::path& headerFile);

// The number text of the set whose header file this is ("5" for data/data5_00.dat).
std::string SetNumberText(const std::filesystem::path& headerFile);

// Header keys, UTF-8 in the source, written in Shift-JIS.
namespace HeaderKey {
inline constexpr std::string_view Code = "%CODE:2456";
inline constexpr std::string_view FileNo = "%FileNo ";
inline constexpr std::string_view SampleName = "%試料名";
inline constexpr std::string_view Material = "%素材名";
inline constexpr std::string_view Comment = "%コメント： ";
inline constexpr std::string_view DopingMode = "%条件 ";
inline constexpr std::string_view DonorLevel = "%ドナー準位ev ";
inline constexpr std::string_view DonorDensity = "%ドナー密度cm^-3 ";
inline constexpr std::string_view AcceptorLevelNoUnit = "%アクセプタ準位 ";
inline constexpr std::string_view AcceptorDensityNoUnit = "%アクセプタ密度 ";
inline constexpr std::string_view Donor2Level = "%ドナー２準位ev ";
inline constexpr std::string_view Donor2Density = "%ドナー２密度cm^-3 ";
inline constexpr std::string_view AcceptorLevel = "%アクセプタ準位ev ";
inline constexpr std::string_view AcceptorDensity = "%アクセプタ密度cm^-3 ";
inline constexpr std::string_view Acceptor2Level = "%アクセプタ２準位ev ";
inline constexpr std::string_view Acceptor2Density = "%アクセプタ２密度cm^-3 ";
inline constexpr std::string_view ConductionType = "%ｐｎ判定 ";
// After the conduction type, only in a set of a model other than the default one.
inline constexpr std::string_view Statistics = "%キャリア統計 ";
inline constexpr std::string_view Crystal = "%結晶 ";
} // namespace HeaderKey

// Line 1 is accepted when its text after this many bytes ("%CODE:") reads as 2456.
inline constexpr std::size_t CodeNumberOffset = 6;
inline constexpr double CodeNumber = 2456;

// Lines 2 to 5: file number, sample name, material, comment.
inline constexpr std::array<HeaderField, 4> IdentificationFields{{
    {HeaderKey::FileNo, HeaderLine::Number},
    {HeaderKey::SampleName, HeaderLine::SampleName},
    {HeaderKey::Material, HeaderLine::Material},
    {HeaderKey::Comment, HeaderLine::Comment},
}};

// The conduction type, the last line.
inline constexpr HeaderField ConductionTypeField{HeaderKey::ConductionType, HeaderLine::ConductionType};

// The parameter lines that follow line 6 in doping mode m, level then density of each of
// the mode's impurities in the mode's order; none for m outside 0..2.
std::span<const HeaderField> ParameterFields(int mode);

// A key in Shift-JIS bytes, and its length.
std::string KeyBytes(std::string_view key);
std::size_t KeyByteLength(std::string_view key);

// The value of a raw header line: the line less the key's length in bytes, decoded;
// empty when the line is not longer than the key.
std::string HeaderValue(std::string_view rawLine, std::string_view key);

// A header line holds at most this many bytes, the line end not counted: a save refuses
// a text that would make a longer line, a reader cuts a longer line there.
inline constexpr std::size_t HeaderLineByteLimit = 1 << 17;

// The first maxLines lines of a header file, raw Shift-JIS bytes (in text mode: CR
// dropped, 0x1A ends the file), each cut at HeaderLineByteLimit bytes; no more of the
// file is read than those lines can hold. nullopt when not even the first line can be
// read: the file is missing, unreadable or empty. A file with fewer lines gives fewer.
// The set's lock is held while the file is read, after any interrupted save of the set
// was put right (ResultSetAccess); a FIFO or device in place of the file throws
// FileError, as do a lock held too long and a save that cannot be put right.
std::optional<std::vector<std::string>> ReadRawHeaderLines(const std::filesystem::path& path, int maxLines);

// What ReadRawHeaderLines reads, for a caller that holds the set's access itself.
struct HeaderFileLines {
    std::vector<std::string> lines;
    bool carriageReturnLineEnds = false; // the file ended its lines with CR alone
};
std::optional<HeaderFileLines> ReadHeaderFileLines(const std::filesystem::path& path, int maxLines);

// The same lines decoded from Shift-JIS.
std::optional<std::vector<std::string>> ReadHeaderLines(const std::filesystem::path& path, int maxLines);

} // namespace fermisim
