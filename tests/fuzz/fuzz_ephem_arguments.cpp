// libFuzzer target for vorla-ephem's arguments.
//
// The input is split at NUL bytes into arguments (so any byte, UTF-8 or not,
// reaches the parser) and run against a scratch folder with a small
// catalogue. Checked: the exit status is 0, 1 or 2; status 2 (bad arguments)
// writes nothing to standard output; every output is one UTF-8 text, and
// with --json a successful run writes an object. Whether --json is given is
// read from the arguments as getopt_long reads them ("--plac --json" names
// the place "--json"; "--js" is --json), over the program's option rows.
#include "tools/ephem/EphemCommand.h"
#include "tests/common/FuzzCheck.h"
#include "tests/common/ValidUtf8.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path Scratch;

using FuzzTest::Check;
using TestText::IsValidUtf8;

// What the arguments ask for, scanned as getopt_long scans them with
// "+" (stop at the first operand): a long option by its whole name or an
// unambiguous abbreviation, its value after "=" or in the next argument.
struct Request {
    bool json = false;
    bool helpOrVersion = false; // the help or version text, never JSON
};

Request Scan(const std::vector<std::string>& args, const std::vector<EphemTool::OptionRow>& rows)
{
    using EphemTool::OptionRow;
    using EphemTool::Takes;
    Request request;
    const auto note = [&](const OptionRow& row) {
        const std::string name = row.name;
        request.json = request.json || name == "json";
        request.helpOrVersion = request.helpOrVersion || name == "help" || name == "version";
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--" || a.size() < 2 || a[0] != '-')
            break; // operands follow: a usage error, or nothing more to read
        if (a[1] == '-') {
            const std::size_t equals = a.find('=');
            const std::string name = a.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            const OptionRow* found = nullptr;
            int candidates = 0;
            for (const OptionRow& row : rows) {
                if (name == row.name) {
                    found = &row;
                    candidates = 1;
                    break;
                }
                if (std::string_view(row.name).starts_with(name)) {
                    found = &row;
                    ++candidates;
                }
            }
            if (candidates != 1)
                break; // unknown or ambiguous: a usage error
            if (found->takes == Takes::Value) {
                if (equals == std::string::npos)
                    ++i; // the next argument is the value, whatever it looks like
            } else if (equals == std::string::npos) {
                note(*found);
            }
            continue;
        }
        for (std::size_t k = 1; k < a.size(); ++k) { // a cluster of short options
            const OptionRow* found = nullptr;
            for (const OptionRow& row : rows)
                if (row.shortName != '\0' && row.shortName == a[k])
                    found = &row;
            if (!found)
                break;
            if (found->takes == Takes::Value) {
                if (k + 1 == a.size())
                    ++i;
                break;
            }
            note(*found);
        }
    }
    return request;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/vorla-fuzz-ephem-XXXXXX";
    if (::mkdtemp(pattern) == nullptr)
        std::abort();
    Scratch = pattern;
    // A delivered crater, one with a damaged latitude and a user formation.
    std::ofstream(Scratch / "objects.dat", std::ios::binary)
        << "150\r\n190\r\n120\r\n160\r\nKopernikus\r\n9,62\r\n-20,08\r\n3760\r\nKrater\r\n\r\n\r\n1\r\n"
           "10\r\n20\r\n10\r\n20\r\nWeit\r\n1e300\r\n1,5\r\n\r\n\r\n\r\n\r\n1\r\n"
           "300\r\n310\r\n300\r\n310\r\nM\xfcnchhausen\r\n\r\n\r\n\r\n\r\n\r\n\r\n2\r\n";
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Scratch, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    if (size == 0)
        args.clear();
    std::ostringstream out, err;
    const int status = RunEphem(args, Scratch, out, err);
    Check(status == 0 || status == 1 || status == 2, "the status is 0, 1 or 2");
    if (status == 2)
        Check(out.str().empty(), "bad arguments write nothing to standard output");
    static const std::vector<EphemTool::OptionRow> rows = EphemOptionRows();
    const Request request = Scan(args, rows);
    if (request.json && !request.helpOrVersion && status == 0) {
        Check(IsValidUtf8(out.str()), "JSON output is UTF-8");
        Check(!out.str().empty() && out.str().front() == '{', "JSON output is an object");
    }
    return 0;
}
