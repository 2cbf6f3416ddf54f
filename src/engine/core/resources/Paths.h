#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The folders the program reads and writes.
//
// DataFolder: writable, per user: $XDG_DATA_HOME/veldoran when XDG_DATA_HOME is an absolute path,
// else $HOME/.local/share/veldoran. It is created when first asked for.
// AssetsFolder: the packaged assets, read only: $VELDORAN_ASSETS when set, else the folder given by
// SetDefaultAssetsFolder (the build's own assets), else "assets" in the working folder.
// SetDataFolder / SetAssetsFolder replace those choices; an empty path goes back to them.
class Paths {
public:
    // What the setters were given, so tests can put it back.
    struct Settings {
        std::filesystem::path dataFolder;
        std::filesystem::path assetsFolder;
        std::filesystem::path defaultAssetsFolder;
    };

    Paths() = delete;

    static std::filesystem::path DataFolder();
    static void SetDataFolder(std::filesystem::path folder);

    static std::filesystem::path AssetsFolder();
    static void SetAssetsFolder(std::filesystem::path folder);
    static void SetDefaultAssetsFolder(std::filesystem::path folder);

    // The folder that holds the assets folder.
    static std::filesystem::path EngineDataFolder();

    // The data folder the environment gives, ignoring SetDataFolder.
    static std::filesystem::path DefaultDataFolder();

    static Settings CurrentSettings();
    static void RestoreSettings(const Settings& settings);

    // Why a folder cannot be read, as a phrase after its name ("does not exist", "is not a folder",
    // "cannot be read: Permission denied"); empty when it can.
    static std::string ReadableFolderProblem(const std::filesystem::path& folder);
    // Why a folder cannot be written, making it when missing ("is not a folder", "cannot be
    // created: ...", "cannot be written: ..."); empty when it can.
    static std::string WritableFolderProblem(const std::filesystem::path& folder);
};

}  // namespace engine
