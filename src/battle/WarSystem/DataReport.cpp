/*
 * Stores problems in the order they are added and joins each into one line, the same text that the
 * search, the full dump and the log work on.
 */
#include "battle/WarSystem/DataReport.h"

#include <utility>

#include "engine/core/Log.h"

std::string DataReport::Problem::ToString() const
{
    std::string line = file;
    if (!key.empty()) line += ": " + key;
    line += ": " + message;
    return line;
}

void DataReport::Add(std::string file, std::string key, std::string message)
{
    mProblems.push_back({std::move(file), std::move(key), std::move(message)});
}

void DataReport::Append(const DataReport& other)
{
    mProblems.insert(mProblems.end(), other.mProblems.begin(), other.mProblems.end());
}

bool DataReport::Contains(std::string_view text) const
{
    for (const Problem& problem : mProblems) {
        // The search covers the joined line, so a text that spans key and message, such as "rows:
        // must", matches too. An empty text matches as soon as there is one problem.
        if (problem.ToString().find(text) != std::string::npos) return true;
    }
    return false;
}

std::string DataReport::ToString() const
{
    std::string out;
    for (const Problem& problem : mProblems) out += problem.ToString() + "\n";
    return out;
}

void DataReport::LogErrors() const
{
    for (const Problem& problem : mProblems) engine::Log::Error(problem.ToString());
}
