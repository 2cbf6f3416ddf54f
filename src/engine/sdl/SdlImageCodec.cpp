/*
 * Converts between encoded images and packed RGBA pixels through SDL2_image. Decode reads from the
 * caller's bytes in memory; EncodePng runs the other way, with SDL2_image writing through the
 * Stream callbacks into the vector that EncodePng returns. SavePng writes that vector to disk. An
 * empty vector is how EncodePng reports failure, and SavePng relies on it.
 */
#include "engine/sdl/SdlImageCodec.h"

#include <cstring>
#include <fstream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A write-only RWops appending to a byte vector (SDL has no growable memory stream).
struct VectorStream {
    std::vector<std::uint8_t>* bytes = nullptr;
    Sint64 position = 0;
};

Sint64 SDLCALL StreamSize(SDL_RWops* context)
{
    return static_cast<Sint64>(static_cast<VectorStream*>(context->hidden.unknown.data1)->bytes->size());
}

// The target may lie past the end; the vector grows at the next write. With 10 bytes stored, an
// offset of -4 from the end gives 6. A negative target fails and leaves the position alone.
Sint64 SDLCALL StreamSeek(SDL_RWops* context, Sint64 offset, int whence)
{
    auto* stream = static_cast<VectorStream*>(context->hidden.unknown.data1);
    const auto size = static_cast<Sint64>(stream->bytes->size());
    Sint64 target = offset;
    if (whence == RW_SEEK_CUR) target += stream->position;
    if (whence == RW_SEEK_END) target += size;
    if (target < 0) return -1;
    stream->position = target;
    return target;
}

size_t SDLCALL StreamRead(SDL_RWops* /*context*/, void* /*ptr*/, size_t /*size*/, size_t /*count*/)
{
    return 0;
}

// Overwrites from the current position and grows the vector if the write passes its end: 8 bytes
// at position 6 of a 10-byte vector make it 14 bytes long.
size_t SDLCALL StreamWrite(SDL_RWops* context, const void* ptr, size_t size, size_t count)
{
    auto* stream = static_cast<VectorStream*>(context->hidden.unknown.data1);
    const std::size_t length = size * count;
    const auto end = static_cast<std::size_t>(stream->position) + length;
    if (stream->bytes->size() < end) stream->bytes->resize(end);
    if (length > 0) std::memcpy(stream->bytes->data() + stream->position, ptr, length);
    stream->position = static_cast<Sint64>(end);
    return count;
}

int SDLCALL StreamClose(SDL_RWops* context)
{
    // Frees the RWops alone; the VectorStream behind it lives on EncodePng's stack.
    SDL_FreeRW(context);
    return 0;
}

}  // namespace

bool SdlImageCodec::Decode(const std::vector<std::uint8_t>& encoded, DecodedImage& out)
{
    if (encoded.empty() || encoded.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    if (stream == nullptr) return false;
    // The 1 makes SDL2_image close the stream, on failure too.
    SDL_Surface* loaded = IMG_Load_RW(stream, 1);
    if (loaded == nullptr) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return false;
    // The output is first touched here, so a failed decode leaves it as it was.
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        // Copied row by row because pitch may include padding, while out.pixels is packed. This
        // needs Color32 to be 4 bytes in R, G, B, A order.
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->w),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

std::vector<std::uint8_t> SdlImageCodec::EncodePng(const DecodedImage& image)
{
    std::vector<std::uint8_t> bytes;
    // The surface below points straight into the vector, so the pixel count has to match the size
    // exactly.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        Log::Warning("SdlImageCodec: nothing to encode");
        return bytes;
    }
    // SDL only reads the pixels for saving.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(image.pixels.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Warning(std::string("SdlImageCodec: cannot wrap the pixels: ") + SDL_GetError());
        return bytes;
    }
    VectorStream sink{&bytes, 0};
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        SDL_FreeSurface(surface);
        return bytes;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = StreamSize;
    stream->seek = StreamSeek;
    stream->read = StreamRead;
    stream->write = StreamWrite;
    stream->close = StreamClose;
    stream->hidden.unknown.data1 = &sink;
    // The 1 closes the stream through StreamClose, so sink must still exist here and stream must
    // not be used afterwards.
    const int result = IMG_SavePNG_RW(surface, stream, 1);
    SDL_FreeSurface(surface);
    if (result != 0) {
        Log::Warning(std::string("SdlImageCodec: PNG encoding failed: ") + IMG_GetError());
        // A failed save may have written part of the PNG, and callers take an empty vector as
        // failure.
        bytes.clear();
    }
    return bytes;
}

bool SdlImageCodec::SavePng(const DecodedImage& image, const std::string& filePath)
{
    // Encoding comes before the file is opened, so a failed encode does not truncate an existing
    // file.
    const std::vector<std::uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) return false;
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        Log::Warning("SdlImageCodec: cannot write \"" + filePath + "\"");
        return false;
    }
    return true;
}

}  // namespace engine
