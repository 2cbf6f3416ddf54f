#pragma once

namespace engine {

class IImageCodec;

// The image codec the back end installed (SDL2_image in the SDL back ends; none headless), used to
// load textures and write PNG files. Not owned: the installer keeps it alive while installed.
class Graphics {
public:
    Graphics() = delete;

    static IImageCodec* imageCodec();
    static void SetImageCodec(IImageCodec* codec);
};

}  // namespace engine
