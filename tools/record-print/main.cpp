// record-print: reads a JSON document into the dynamic record and prints it back indented, so a round
// trip shows what the record keeps (member order, number kinds).
//
//     record-print [FILE]      (no FILE or "-": standard input)
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "record/DataBase.h"
#include "record/RecordException.h"

namespace {

// Far above any record text; a device such as /dev/zero would otherwise be read until memory ends.
constexpr std::uintmax_t kMaxBytes = 256ull * 1024 * 1024;
constexpr const char* kMaxText = "256 MiB";

enum class ReadResult { Read, Failed, TooLarge };

ReadResult ReadAll(std::istream& in, std::string& text)
{
    char buffer[64 * 1024];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (text.size() + static_cast<std::size_t>(in.gcount()) > kMaxBytes) return ReadResult::TooLarge;
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    return in.bad() ? ReadResult::Failed : ReadResult::Read;
}

// Says why the input cannot be read, or nothing when it was read into text.
std::string ReadInput(const std::string& name, std::string& text)
{
    const std::string shown = name == "-" ? "standard input" : name;
    const std::string tooLarge = shown + " is larger than " + kMaxText + ", the most record-print reads";
    if (name == "-") {
        switch (ReadAll(std::cin, text)) {
            case ReadResult::Read:
                return {};
            case ReadResult::TooLarge:
                return tooLarge;
            case ReadResult::Failed:
                return "cannot read " + shown;
        }
    }
    std::error_code error;
    const auto status = std::filesystem::status(name, error);
    if (std::filesystem::is_directory(status)) return name + " is a folder, not a file";
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(name, error) > kMaxBytes && !error)
        return tooLarge;
    std::ifstream file(name, std::ios::binary);
    if (!file) return "cannot read " + name;
    switch (ReadAll(file, text)) {
        case ReadResult::Read:
            return {};
        case ReadResult::TooLarge:
            return tooLarge;
        case ReadResult::Failed:
            break;
    }
    return "cannot read " + name;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
        std::cerr << "Usage: record-print [FILE]   (no FILE or \"-\": standard input)\n";
        return 2;
    }
    const std::string name = argc == 2 ? argv[1] : "-";
    std::string text;
    if (const std::string problem = ReadInput(name, text); !problem.empty()) {
        std::cerr << "record-print: " << problem << "\n";
        return 1;
    }

    try {
        const DataRef record = DataBase::Parse(text, nullptr);
        if (!record) {
            std::cerr << "record-print: " << name << ": no JSON value\n";
            return 1;
        }
        std::cout << record->ToString(Formatting::Indented) << "\n";
    } catch (const RecordException& error) {
        std::cerr << "record-print: " << name << ":";
        // An empty input has no place to name.
        if (error.LineNumber() > 0) std::cerr << error.LineNumber() << ":" << error.LinePosition() << ":";
        std::cerr << " " << error.what() << "\n";
        return 1;
    }
    return 0;
}
