#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The catalogue of the game's texts: every key the game may look up, which in English is the text
// itself. Keys come from the code's table (GameTexts.def), the "name" and "desc" of the data under
// DB/ (the language tables aside), the map names (the scene records' names under DB/Scenes) and the
// label keys ("key") of the templates under UI/.
class TextCatalogue {
public:
    // Each key with where it was first found ("GameTexts::BTN_QUIT", "DB/TroopDatas/ARCHER.json"); a
    // file that does not parse is left out with a warning (the data's own readers report it).
    static std::map<std::string, std::string, std::less<>> Collect(const std::filesystem::path& assets);
};

// The lookup of runs that may show only catalogued texts (the headless roads, the screenshot
// tests): LangUtil's lookup behind the widget kit and the battle, noting every key that the
// catalogue lacks, those built at run time too. The empty text is no key and passes.
class CheckedTextLookup {
public:
    static void Install(std::map<std::string, std::string, std::less<>> catalogue);
    // The same lookups again, keeping what was noted: a battle's set-up puts the null battle lookup back.
    static void Reinstall();
    // Puts the plain lookups back, as LangUtil::Uninstall does.
    static void Uninstall();
    // The keys looked up outside the catalogue since Install, in the order first seen.
    static std::vector<std::string> Unknown();
    // "\"A\", \"B\" and 2 more" of Unknown(), for one line of a failure.
    static std::string UnknownList();
};
