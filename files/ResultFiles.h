#pragma once
// The result set on disk: for file number N (the sample-number text, used as it stands) the
// header file data/dataN_00.dat and the data files data/dataN_1.dat .. data/dataN_10.dat,
// Shift-JIS text with CR LF line ends. A header line is a key followed directly by the
// text of a main-window box; readers cut the key by its length in Shift-JIS bytes.

#include "platform/MainWindowBoxes.h"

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
} // namespace HeaderKey

// Line 1 is accepted when its text after this many bytes ("%CODE:") reads as 2456.
inline constexpr std::size_t CodeNumberOffset = 6;
inline constexpr double CodeNumber = 2456;

// A header line: its key and the main-window box that holds its value.
struct HeaderField {
    std::string_view key;
    Box box;
};

// Lines 2 to 5: file number, sample name, material, comment.
inline constexpr std::array<HeaderField, 4> IdentificationFields{{
    {HeaderKey::FileNo, Box::SampleNumber},
    {HeaderKey::SampleName, Box::SampleName},
    {HeaderKey::Material, Box::Material},
    {HeaderKey::Comment, Box::Comment},
}};

// The conduction type, the last line.
inline constexpr HeaderField ConductionTypeField{HeaderKey::ConductionType, Box::ConductionType};

// The parameter lines that follow line 6 in doping mode m, level then density of each of
// the mode's impurities in box order; none for m outside 0..2.
std::span<const HeaderField> ParameterFields(int mode);

// A key in Shift-JIS bytes, and its length.
std::string KeyBytes(std::string_view key);
std::size_t KeyByteLength(std::string_view key);

// The value of a raw header line: the line less the key's length in bytes, decoded;
// empty when the line is not longer than the key.
std::string HeaderValue(std::string_view rawLine, std::string_view key);

// The first maxLines lines of a header file, raw Shift-JIS bytes, each read whole (in
// text mode: CR dropped, 0x1A ends the file). nullopt when not even the first line can be
// read: the file is missing, unreadable or empty. A file with fewer lines gives fewer.
std::optional<std::vector<std::string>> ReadRawHeaderLines(const std::filesystem::path& path, int maxLines);

// The same lines decoded from Shift-JIS.
std::optional<std::vector<std::string>> ReadHeaderLines(const std::filesystem::path& path, int maxLines);

} // namespace fermisim
