#pragma once

#include <filesystem>
#include <string>

#include "shell/ProfileEntries.h"

// The profile's unanswered entries on disk, one file per account in the data folder, so a change
// survives a killed client: rewritten whole (a new file renamed over the old) whenever an entry is
// queued or answered. A file that does not read, or that names another account, is never applied:
// it is logged and set aside under the name with ".unreadable" or ".foreign" added.
class ProfileJournal {
public:
    explicit ProfileJournal(std::filesystem::path folder) : mFolder(std::move(folder)) {}

    // The account's entries; none when it has no journal.
    ProfileEntries Load(const std::string& account) const;
    // False (logged) when the file cannot be written; the old one then stays whole.
    bool Write(const std::string& account, const ProfileEntries& entries) const;

    // "profile-journal-<account>.json", the account's characters outside [A-Za-z0-9_-] as %XX.
    std::filesystem::path FileFor(const std::string& account) const;

private:
    void SetAside(const std::filesystem::path& file, const char* suffix) const;

    std::filesystem::path mFolder;
};
