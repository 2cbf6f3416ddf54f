/*
 * Decides where the program keeps its data and finds its assets, and words the reason when a
 * folder cannot be used. Settings made in code win over environment variables and built-in
 * fallbacks, and the folders are worked out again at each call, so a changed setting applies from
 * the next one. All methods share one state behind a mutex, which is held only to copy or change
 * it, not during file system work or logging. DataFolder also creates its folder; AssetsFolder
 * only names one.
 */
#include "engine/core/resources/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <pwd.h>
#include <unistd.h>
#endif

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kAppFolderName = "veldoran";

struct PathsState {
    std::mutex mutex;
    Paths::Settings settings;
    std::filesystem::path lastFailedDataFolder;  // reported once, not at every call
};

PathsState& State()
{
    // Never deleted, so code that runs while other statics are being destroyed can still lock the
    // mutex and read the settings.
    static PathsState* state = new PathsState();
    return *state;
}

std::filesystem::path Environment(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so callers only need to test for an empty path.
    if (value == nullptr || *value == '\0') return {};
    return std::filesystem::path(value);
}

std::filesystem::path HomeFolder()
{
    std::filesystem::path home = Environment("HOME");
    // A relative HOME would depend on the working directory, so it is passed over for the user
    // database.
    if (home.is_absolute()) return home;
#if defined(__unix__) || defined(__APPLE__)
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry and then leaves found null, so both are
    // tested. pw_dir points into buffer; the returned path copies it before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return std::filesystem::path(found->pw_dir);
    }
#endif
    return {};
}

// "/a/b/" and "/a/b" name the same folder; parent_path must see the second form.
std::filesystem::path WithoutTrailingSeparator(std::filesystem::path path)
{
    path = path.lexically_normal();
    // A trailing separator shows as an empty filename, and parent_path then removes just the
    // separator. The root "/" has an empty filename too, but no relative part, and stays as it is.
    if (!path.empty() && path.filename().empty() && path.has_relative_path()) path = path.parent_path();
    return path;
}

}  // namespace

std::filesystem::path Paths::DefaultDataFolder()
{
    // The XDG rule: a relative XDG_DATA_HOME is invalid and must be ignored.
    const std::filesystem::path xdg = Environment("XDG_DATA_HOME");
    if (xdg.is_absolute()) return xdg / kAppFolderName;
    const std::filesystem::path home = HomeFolder();
    // With HOME=/home/user this is /home/user/.local/share/veldoran. Without any home the
    // temporary folder takes over, so the result is never empty.
    if (!home.empty()) return home / ".local" / "share" / kAppFolderName;
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) temp = "/tmp";
    return temp / kAppFolderName;
}

std::filesystem::path Paths::DataFolder()
{
    PathsState& state = State();
    std::filesystem::path folder;
    {
        std::lock_guard lock(state.mutex);
        folder = state.settings.dataFolder;
    }
    if (folder.empty()) folder = DefaultDataFolder();

    std::error_code error;
    // The usual case ends here, without creating anything or taking the lock again.
    if (std::filesystem::is_directory(folder, error)) return folder;
    std::filesystem::create_directories(folder, error);
    // The result of create_directories is no guide, as it is false for a folder that already
    // exists. Looking again also accepts one that another process made in the meantime.
    const bool created = !error && std::filesystem::is_directory(folder, error);

    bool report = false;
    {
        std::lock_guard lock(state.mutex);
        if (created) {
            state.lastFailedDataFolder.clear();
        } else if (state.lastFailedDataFolder != folder) {
            state.lastFailedDataFolder = folder;
            report = true;
        }
    }
    // The decision was made under the lock, but the logging happens outside it, so a slow or
    // re-entrant log cannot block the settings.
    if (report) {
        Log::Error("Paths: cannot create the data folder \"" + folder.string() + "\"" +
                   (error ? ": " + error.message() : std::string()));
    }
    // Returned even when it could not be created, so callers must still expect opening files in it
    // to fail.
    return folder;
}

void Paths::SetDataFolder(std::filesystem::path folder)
{
    PathsState& state = State();
    std::lock_guard lock(state.mutex);
    state.settings.dataFolder = std::move(folder);
}

std::filesystem::path Paths::AssetsFolder()
{
    PathsState& state = State();
    std::filesystem::path fallback;
    {
        std::lock_guard lock(state.mutex);
        // SetAssetsFolder wins, then VELDORAN_ASSETS, then the default folder, then "assets" in
        // the working directory. The default is copied now because the lock is gone by the time it
        // is needed.
        if (!state.settings.assetsFolder.empty()) return state.settings.assetsFolder;
        fallback = state.settings.defaultAssetsFolder;
    }
    std::filesystem::path fromEnvironment = Environment("VELDORAN_ASSETS");
    if (!fromEnvironment.empty()) return fromEnvironment;
    if (!fallback.empty()) return fallback;
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    // The working directory can be unreadable or deleted; the relative name is then the last
    // resort.
    return error ? std::filesystem::path("assets") : current / "assets";
}

void Paths::SetAssetsFolder(std::filesystem::path folder)
{
    PathsState& state = State();
    std::lock_guard lock(state.mutex);
    state.settings.assetsFolder = std::move(folder);
}

void Paths::SetDefaultAssetsFolder(std::filesystem::path folder)
{
    PathsState& state = State();
    std::lock_guard lock(state.mutex);
    state.settings.defaultAssetsFolder = std::move(folder);
}

std::filesystem::path Paths::EngineDataFolder()
{
    // Without the trimming, "/srv/game/assets/" would have "/srv/game/assets" as its parent
    // instead of "/srv/game". A bare "assets" has no parent, so "." stands for the working
    // directory.
    const std::filesystem::path assets = WithoutTrailingSeparator(AssetsFolder());
    std::filesystem::path parent = assets.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

Paths::Settings Paths::CurrentSettings()
{
    PathsState& state = State();
    std::lock_guard lock(state.mutex);
    // A full copy, so later changes do not reach it and RestoreSettings can put it back whole. The
    // record of the last failed folder is not part of it.
    return state.settings;
}

void Paths::RestoreSettings(const Settings& settings)
{
    PathsState& state = State();
    std::lock_guard lock(state.mutex);
    state.settings = settings;
}

std::string Paths::ReadableFolderProblem(const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(status)) return "does not exist";
    if (!std::filesystem::is_directory(status)) return "is not a folder";
    // Listing it is what reading the assets needs first.
    std::filesystem::directory_iterator listing(folder, error);
    if (error) return "cannot be read: " + error.message();
    // An empty text means no problem was found; WritableFolderProblem answers the same way.
    return {};
}

std::string Paths::WritableFolderProblem(const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) return "is not a folder";
    if (!std::filesystem::exists(status)) {
        // Asking has a side effect: a missing folder is created, parents included, since that is
        // the real test of whether it can be.
        std::filesystem::create_directories(folder, error);
        if (error) return "cannot be created: " + error.message();
    }
#if defined(__unix__) || defined(__APPLE__)
    // Making files in a folder takes write and search permission, hence both flags. errno is read
    // straight away, before another call can change it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "cannot be written: " + std::generic_category().message(errno);
#endif
    return {};
}

}  // namespace engine
