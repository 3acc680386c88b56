#pragma once

// Running the built orvane-cli and the raster tools of the print tests (pdftoppm, ghostscript, zbarimg)
// in a folder of the test's own.
#include "cli/CliRun.h"

#include <gtest/gtest.h>

#include <QImage>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvane::test {

inline std::filesystem::path printDir()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
        c = c == '/' ? '_' : c;
    }
    const auto dir = std::filesystem::temp_directory_path() /
                     ("orvane-print-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::create_directories(dir);
    return dir;
}

/// Runs a shell command in the test's folder with `input` on standard input; stdout and stderr kept.
inline CliRun shell(const std::string& command, const std::string& input = "")
{
    const std::filesystem::path dir = printDir();
    std::ofstream(dir / "in", std::ios::binary) << input;
    const std::string line = "cd " + shellQuote(dir.string()) + " && (" + command + ") <in >out 2>err";
    CliRun run;
    const int status = std::system(line.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(dir / "out");
    run.err = readFile(dir / "err");
    return run;
}

/// Runs the built orvane-cli with `args`.
inline CliRun cli(const std::vector<std::string>& args, const std::string& input = "")
{
    std::string command = shellQuote(ORVANE_CLI_PATH);
    for (const std::string& arg : args) {
        command += ' ' + shellQuote(arg);
    }
    return shell(command, input);
}

/// A grey picture of page 1 of a PDF at `dpi`, through pdftoppm.
inline QImage pdfPage(const std::string& file, int dpi)
{
    const CliRun run = shell("pdftoppm -r " + std::to_string(dpi) + " -gray -png -f 1 -l 1 -singlefile " +
                             shellQuote(file) + " raster");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return QImage(QString::fromStdString((printDir() / "raster.png").string()))
        .convertToFormat(QImage::Format_Grayscale8);
}

/// A grey picture of an EPS file at `dpi`, through ghostscript.
inline QImage epsPicture(const std::string& file, int dpi)
{
    const CliRun run = shell("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=pnggray -r" +
                             std::to_string(dpi) + " -sOutputFile=raster.png " + shellQuote(file));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return QImage(QString::fromStdString((printDir() / "raster.png").string()))
        .convertToFormat(QImage::Format_Grayscale8);
}

} // namespace orvane::test
