#pragma once

#include <string>
#include <string_view>
#include <vector>

// The problems found in battle data files. Each names the file (its resource name), the JSON path
// of the key and the rule with what was found:
//     DB/Scenes/Campaign 3: background.rows: must be a whole multiple of OAreaRows (3), found 14
// Readers add to a report; loaders log it, the data validator prints it.
class DataReport {
public:
    struct Problem {
        std::string file;
        std::string key;
        std::string message;

        // "file: key: message"; the key part is left out when there is none.
        std::string ToString() const;
    };

    void Add(std::string file, std::string key, std::string message);
    void Append(const DataReport& other);

    bool Empty() const { return mProblems.empty(); }
    int Count() const { return static_cast<int>(mProblems.size()); }
    const std::vector<Problem>& Problems() const { return mProblems; }

    // True when some problem's whole line holds the text.
    bool Contains(std::string_view text) const;
    // One line per problem.
    std::string ToString() const;
    // Writes every problem as an error line of the engine log.
    void LogErrors() const;

private:
    std::vector<Problem> mProblems;
};
