/*
 * Makes a uniquely named empty folder under the system temporary directory, and on destruction
 * removes it with all its contents.
 */
#include "support/TemporaryFolder.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace fermisim::test {

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "fermisim-test-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace fermisim::test
