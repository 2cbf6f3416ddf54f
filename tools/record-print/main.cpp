// record-print: reads a JSON document into the dynamic record and prints it back indented, so a round
// trip shows what the record keeps (member order, number kinds).
//
//     record-print [FILE]      (no FILE or "-": standard input)
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "record/DataBase.h"
#include "record/RecordException.h"

namespace {

bool ReadAll(std::istream& in, std::string& text)
{
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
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
    if (name == "-") {
        if (!ReadAll(std::cin, text)) {
            std::cerr << "record-print: cannot read standard input\n";
            return 1;
        }
    } else {
        std::ifstream file(name, std::ios::binary);
        if (!file || !ReadAll(file, text)) {
            std::cerr << "record-print: cannot read " << name << "\n";
            return 1;
        }
    }

    try {
        const DataRef record = DataBase::Parse(text, nullptr);
        if (!record) {
            std::cerr << "record-print: " << name << ": no JSON value\n";
            return 1;
        }
        std::cout << record->ToString(Formatting::Indented) << "\n";
    } catch (const RecordException& error) {
        std::cerr << "record-print: " << name << ":" << error.LineNumber() << ":" << error.LinePosition() << ": "
                  << error.what() << "\n";
        return 1;
    }
    return 0;
}
