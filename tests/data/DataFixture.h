// Small fixtures for the data-file tests: a scratch folder per test and
// byte-exact file contents.
#pragma once

#include "tests/common/FileBytes.h"
#include "engine/RuntimeError.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>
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

// Runs work(0) and work(1), each in a child process, released at the same
// instant; work returns the child's exit status (0: all went well). Returns
// the sum of both statuses, a child that did not exit counting 100.
template <typename Work>
int RunTwoAtOnce(Work work)
{
    int go[2];
    if (::pipe(go) != 0)
        return 200;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        if (children[c] == 0) {
            ::close(go[1]);
            char byte;
            (void)!::read(go[0], &byte, 1); // both start together
            ::_exit(work(c));
        }
    }
    ::close(go[0]);
    ::close(go[1]); // releases both
    int sum = 0;
    for (const pid_t child : children) {
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            sum += 100;
        else
            sum += WEXITSTATUS(status);
    }
    return sum;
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
