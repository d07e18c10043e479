// InstallerFixture: a scratch world for installer tests.
//
// A fresh temporary folder with
//   home/        HOME (the default base folder)
//   data/        XDG_DATA_HOME (its applications/ folder does not exist yet)
//   source/      the eight payload files, each with its own content; vorl.d01
//                is a shell script that, when started, writes its working
//                directory, its own path and its argument count into the file
//                named by $VORLA_TEST_LOG; and vorl.sha256 with their sums.
// HOME, XDG_DATA_HOME and VORLA_TEST_LOG point there while a test runs and
// are restored afterwards.
#pragma once

#include "tests/common/FileBytes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace InstallerTest {

namespace fs = std::filesystem;

using TestFiles::ReadFileBytes;

inline void WriteAll(const fs::path& path, const std::string& bytes)
{
    if (!TestFiles::WriteFileBytes(path, bytes))
        throw std::runtime_error("cannot write " + path.native());
}

inline const std::string FakeProgram = "#!/bin/sh\n"
                                       "pwd -P > \"$VORLA_TEST_LOG\"\n"
                                       "printf '%s\\n' \"$0\" \"$#\" >> \"$VORLA_TEST_LOG\"\n";

// Contents of vorl.d01 ... vorl.d08 (CR LF data lines as delivered).
inline std::map<std::string, std::string> PayloadContents()
{
    return {
        {"vorl.d01", FakeProgram},
        {"vorl.d02", "Art\r\nSonneberg\r\n50,36\r\n11,17\r\n"},
        {"vorl.d03", "objects\r\n"},
        {"vorl.d04", "places\r\n"},
        {"vorl.d05", "%PDF-1.4 manual\n"},
        {"vorl.d06", "Abbot\tKrater\r\n"},
        {"vorl.d07", "SIMPLE  =                    T\n"},
        {"vorl.d08", "GNU GENERAL PUBLIC LICENSE\n"},
    };
}

// vorl.sha256 for the contents above (sums from Python's hashlib).
inline const std::string PayloadSums = "084be757e119465127fe619b62892562668e1f7bda4118ca9aa3677eb8d20e97  vorl.d01\n"
                                       "9bb009e9f3853d5c897aadadff28248fb29b09efc08d19b1bbf865aa8793b48a  vorl.d02\n"
                                       "f399afa6a0bb478995be6c0acb9f58a2ef7c6e2a4bc801de368eb7ae34f41d02  vorl.d03\n"
                                       "e62a9919661cfa5fefbd4942b04ef54ab345439a974f01871d1f2250147d2c43  vorl.d04\n"
                                       "83d39814795e307004336fb65c4077b9e110369eb301246033c1c0ba28e41dfa  vorl.d05\n"
                                       "8a9a7153d08470973b99dea9217348c6c21f3a9adcd721cc7187fdef44fdf6b4  vorl.d06\n"
                                       "c73ed2ab3eba5aaaa3692a4a883aacab90d344c9e6375cfabfe4e3f63e2751bd  vorl.d07\n"
                                       "378233aa48b72d7f8725df7377d011c8fc981b8d3622c3cf2508e55ad756f393  vorl.d08\n";

// Everything below a folder, as relative path -> content ("<dir>" for folders).
inline std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    if (!fs::exists(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).native();
        files[name] = entry.is_directory() ? std::string("<dir>") : ReadFileBytes(entry.path());
    }
    return files;
}

class ScratchWorld {
public:
    ScratchWorld()
    {
        std::string pattern = (fs::temp_directory_path() / "vorla-installer-XXXXXX").native();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root = fs::canonical(pattern);
        home = root / "home";
        dataHome = root / "data";
        source = root / "source";
        log = root / "started.log";
        fs::create_directories(home);
        fs::create_directories(dataHome);
        fs::create_directories(source);
        for (const auto& [name, content] : PayloadContents())
            WriteAll(source / name, content);
        WriteAll(source / "vorl.sha256", PayloadSums);
        Set("HOME", home.native());
        Set("XDG_DATA_HOME", dataHome.native());
        Set("VORLA_TEST_LOG", log.native());
    }

    ~ScratchWorld()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    ScratchWorld(const ScratchWorld&) = delete;
    ScratchWorld& operator=(const ScratchWorld&) = delete;

    void Set(const std::string& name, const std::string& value)
    {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv(name.c_str(), value.c_str(), 1);
    }

    void Unset(const std::string& name)
    {
        Set(name, "");
        unsetenv(name.c_str());
    }

    fs::path applications() const { return dataHome / "applications"; }

    fs::path root, home, dataHome, source, log;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace InstallerTest
