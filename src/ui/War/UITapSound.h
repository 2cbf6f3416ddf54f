#pragma once

#include <functional>
#include <utility>

// The tap sound of the command buttons and the tutorial pointer. Silent until the audio controller
// installs its player.
class UITapSound {
public:
    UITapSound() = delete;

    static void Play()
    {
        if (Player()) Player()();
    }
    // An empty player silences it again.
    static void Install(std::function<void()> player) { Player() = std::move(player); }

private:
    static std::function<void()>& Player()
    {
        static std::function<void()> player;
        return player;
    }
};
