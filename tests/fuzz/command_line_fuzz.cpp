// Fuzz target: the command-line splitter, in ANSI and in UTF-16. The input
// is read in two ways.
// - As parameters to join: each ended by a zero byte (no double quote can be
//   a parameter's, the program's quoting has no escape). Each is written as
//   the program quotes, in stretches chosen by the input: a stretch in double
//   quotes or bare (bare only without blanks), parameters apart by one or
//   more separators. Splitting the line gives the parameters back; the same
//   line widened, and again with its units beyond 0xFF, gives them widened.
// - As a command line itself: whatever it is, the ANSI and the UTF-16 split
//   agree, and no parameter holds a quote or is longer than the line.
#include "startup/command_line.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "fault: %s\n", what);
    std::abort();
}

// Bytes of the input that steer the joining, taken in turn.
struct Choices {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    unsigned next() { return size ? data[at++ % size] : 0; }
};

bool separates(unsigned c)
{
    return c <= ' ';
}

// Units beyond 0xFF in place of some bytes, as the system's UTF-16 holds
// them (a separator or a quote stays what it is).
std::wstring widened(const std::string& text, unsigned shift)
{
    std::wstring out;
    for (const char c : text) {
        const unsigned u = static_cast<unsigned char>(c);
        out += static_cast<wchar_t>(u <= ' ' || u == '"' || !shift ? u : u + (shift << 8));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    // The input as a command line.
    const std::vector<std::string> ansi = qlby::splitCommandLine(std::string_view(input));
    const std::vector<std::wstring> wide = qlby::splitCommandLine(std::wstring_view(widened(input, 0)));
    if (ansi.size() != wide.size())
        fault("the ANSI and UTF-16 splits differ in count");
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        if (widened(ansi[i], 0) != wide[i])
            fault("the ANSI and UTF-16 splits differ");
        if (ansi[i].find('"') != std::string::npos || ansi[i].size() > size)
            fault("a parameter with a quote, or longer than the line");
    }

    // The input as parameters to join.
    std::vector<std::string> parameters;
    std::size_t at = 0;
    while (at < input.size()) {
        std::size_t end = input.find('\0', at);
        if (end == std::string::npos)
            end = input.size();
        std::string p = input.substr(at, end - at);
        std::erase(p, '"');
        parameters.push_back(p);
        at = end + 1;
    }
    Choices choose{data, size};
    std::string line;
    for (const std::string& p : parameters) {
        if (!line.empty()) {
            const unsigned blanks = 1 + choose.next() % 3;
            for (unsigned k = 0; k < blanks; ++k)
                line += " \t\x01\x1F"[choose.next() % 4];
        }
        if (p.empty()) {
            line += "\"\"";
            continue;
        }
        // Stretches of 1 to 8 characters, each quoted or bare.
        for (std::size_t from = 0; from < p.size();) {
            const std::size_t length = std::min<std::size_t>(p.size() - from, 1 + choose.next() % 8);
            const std::string stretch = p.substr(from, length);
            bool blank = false;
            for (const char c : stretch)
                blank = blank || separates(static_cast<unsigned char>(c));
            if (blank || choose.next() % 2)
                line += "\"" + stretch + "\"";
            else
                line += stretch;
            from += length;
        }
    }
    if (choose.next() % 2)
        line += ' ';
    const std::vector<std::string> split = qlby::splitCommandLine(std::string_view(line));
    if (split != parameters)
        fault("joined by the quoting rules and split again, the parameters differ");
    for (const unsigned shift : {0u, 1u, 0xD8u, 0xFFu}) {
        const std::vector<std::wstring> units = qlby::splitCommandLine(std::wstring_view(widened(line, shift)));
        if (units.size() != parameters.size())
            fault("the UTF-16 line splits into another count");
        for (std::size_t i = 0; i < units.size(); ++i)
            if (units[i] != widened(parameters[i], shift))
                fault("the UTF-16 line splits into other parameters");
    }
    return 0;
}
