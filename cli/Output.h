#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Standard output written in large blocks, every write checked: a full disk, a closed stream or
// /dev/full is reported instead of ending with success and nothing written.
namespace orvane::cli {

class Output
{
public:
    std::string& buffer() { return buffer_; }
    /// Writes the buffer once it holds a block.
    void lineDone()
    {
        if (buffer_.size() >= FLUSH_SIZE) {
            write();
        }
    }
    /// Writes what is buffered and flushes; false (with the cause kept) if any write failed.
    bool flush();
    /// Flushes and closes standard output; on failure prints "orvane-cli: error writing standard
    /// output: CAUSE" and returns false. Call it once, at the end of a command that wrote.
    bool finish();

private:
    void write();

    static constexpr std::size_t FLUSH_SIZE = 1 << 16;
    std::string buffer_;
    int error_ = 0; // errno of the first failed write
};

/// Writes `text` to standard output and finishes it: the usual end of a command that prints a table.
bool writeAll(std::string_view text);

/// UTF-8 text for a terminal: C0 controls, DEL and bytes that start no character as \xHH, C1 controls
/// as \u00HH, so that data shown in a message never drives the terminal.
std::string printable(std::string_view utf8);

} // namespace orvane::cli
