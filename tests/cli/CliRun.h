/*
 * Runs the command-line program through the shell, with its three standard streams redirected to
 * files in a temporary directory, then returns what those files hold with the exit code.
 */
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// orvane-cli run as a user runs it, for the command-line tests: arguments, standard input, exit code and
// both output streams.
namespace orvane::test {

struct CliRun
{
    // Stays -1 unless the shell exits normally, so it matches no real exit code.
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string shellQuote(const std::string& arg)
{
    std::string quoted = "'";
    for (char c : arg) {
        // A single quote cannot be escaped inside single quotes, so it closes them, adds \' and
        // reopens them: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

/// Runs the built orvane-cli with `args`, feeding `input` on standard input.
inline CliRun runCli(const std::vector<std::string>& args, const std::string& input = "")
{
    // Null outside a running test, so call this only from a test body or its fixture.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep tests running in parallel apart; calls within one test reuse
    // the path in turn.
    const auto dir =
        std::filesystem::temp_directory_path() / ("orvane-cli-test-" + std::to_string(::getpid()) + "-" +
                                                  test->test_suite_name() + "-" + test->name());
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the semicolon, flushing the input before the command reads
    // it.
    std::ofstream(dir / "in", std::ios::binary) << input;
    std::string command = shellQuote(ORVANE_CLI_PATH);
    for (const std::string& arg : args) {
        command += ' ' + shellQuote(arg);
    }
    command += " <" + shellQuote((dir / "in").string()) + " >" + shellQuote((dir / "out").string()) + " 2>" +
               shellQuote((dir / "err").string());
    CliRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(dir / "out");
    run.err = readFile(dir / "err");
    std::filesystem::remove_all(dir);
    return run;
}

} // namespace orvane::test
