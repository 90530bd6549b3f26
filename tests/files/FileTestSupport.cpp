#include "FileTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fermisim::test {

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "fermisim-files-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        ADD_FAILURE() << "cannot write " << path;
}

std::filesystem::path FixturePath(std::string_view relative)
{
    return std::filesystem::path(FIXTURES_DIR) / relative;
}

std::string FixtureBytes(std::string_view relative)
{
    return ReadBytes(FixturePath(relative));
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

FileObjectTest::FileObjectTest()
    : files(std::make_unique<ResultStore>(folder.Path()))
{
    std::filesystem::create_directory(DataFolder());
    std::filesystem::create_directory(OptionFolder());
}

void FileObjectTest::TearDown()
{
    for (const std::string& failure : messages.failures)
        ADD_FAILURE() << failure;
    EXPECT_TRUE(messages.AllAnswered()) << "an expected message box was not shown";
}

void FileObjectTest::ExpectSaveFinished()
{
    messages.Expect("saveが終了しました", ProgramTitle, MessageButtons::Ok, MessageAnswer::Ok);
}

} // namespace fermisim::test
