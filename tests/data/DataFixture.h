// Small fixtures for the data-file tests: a scratch folder per test and
// byte-exact file contents.
#pragma once

#include "tests/common/FileBytes.h"
#include "engine/RuntimeError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace DataTest {

namespace fs = std::filesystem;

// Lines joined as the program writes them: each followed by CR LF.
inline std::string Crlf(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (const std::string_view line : lines) {
        text.append(line);
        text.append("\r\n");
    }
    return text;
}

using TestFiles::ReadFileBytes;

inline void WriteBytes(const fs::path& file, std::string_view bytes)
{
    ASSERT_TRUE(TestFiles::WriteFileBytes(file, bytes)) << file;
}

// The message of the RuntimeError that `action` throws, or "" when it throws none.
template <typename Action>
std::string ErrorOf(Action action)
{
    try {
        action();
    } catch (const Rechn::RuntimeError& error) {
        return error.what();
    }
    return "";
}

// The temporary files a change of that temporary name has left in the folder
// (it writes <temporaryName>.<unique> beside the file): none after any change.
inline std::vector<std::string> TemporaryFiles(const fs::path& folder, const std::string& temporaryName)
{
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name == temporaryName || name.rfind(temporaryName + ".", 0) == 0)
            found.push_back(name);
    }
    return found;
}

// A fresh folder for each test, removed afterwards.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vorla-data-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }
    fs::path File(const std::string& name) const { return Folder / name; }
    void Write(const std::string& name, std::string_view bytes) const { WriteBytes(Folder / name, bytes); }
    std::string Read(const std::string& name) const { return ReadFileBytes(Folder / name); }

    fs::path Folder;
};

} // namespace DataTest
