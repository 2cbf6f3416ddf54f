// art-fx <output folder>: draws the battle effects' textures (the emitters' particle dot, the reward
// sparkle and ring, the area glow and the three spell glyphs) into <output folder>/Textures/Fx/.
// Flat shapes in flat colours, 4 x 4 samples a pixel for their edges; the same bytes on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/math/Color32.h"
#include "engine/core/render/IImageCodec.h"
#include "engine/sdl/SdlImageCodec.h"

namespace {

using engine::Color32;

// A shape in pixel space (y down), answering whether a point lies inside it.
using Shape = std::function<bool(double x, double y)>;

// One flat colour and the area it fills. Paint takes a list of these from back to front, so a
// later entry covers an earlier one.
struct Layer {
    Shape shape;
    Color32 color;
};

// Compares squared distances, which spares a square root; a point exactly on the rim counts as
// inside.
Shape Disc(double cx, double cy, double r)
{
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// Both rims belong to the ring. The inner radius must not exceed the outer one, or no point
// passes.
Shape Ring(double cx, double cy, double inner, double outer)
{
    return [=](double x, double y) {
        const double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d >= inner * inner && d <= outer * outer;
    };
}

// |x - cx| / a + |y - cy| / b <= 1.
Shape Diamond(double cx, double cy, double a, double b)
{
    // The half-widths a and b are divisors and must be above zero. With centre (32, 32), a = 30
    // and b = 7, the point (47, 35.5) gives 15/30 + 3.5/7 = 1, just on the edge.
    return [=](double x, double y) { return std::abs(x - cx) / a + std::abs(y - cy) / b <= 1.0; };
}

Shape RoundedBox(double x0, double y0, double x1, double y1, double radius)
{
    return [=](double x, double y) {
        // How far the point lies beyond the box shrunk by the radius, zero between its sides. Only
        // near a corner are both distances above zero, which makes the round: for the box 1 to 63
        // with radius 8, (2, 2) gives 49 + 49 > 64 and is out, (4, 4) gives 25 + 25 and is in.
        const double dx = std::max({x0 + radius - x, 0.0, x - (x1 - radius)});
        const double dy = std::max({y0 + radius - y, 0.0, y - (y1 - radius)});
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= radius * radius;
    };
}

// A convex polygon, its points in clockwise order on screen.
Shape Polygon(std::vector<std::pair<double, double>> points)
{
    return [points = std::move(points)](double x, double y) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto [ax, ay] = points[i];
            const auto [bx, by] = points[(i + 1) % points.size()];
            // The cross product tells on which side of the edge the point lies. With y down and
            // clockwise points, the inside gives zero or more, so one negative edge settles it.
            // Points in the other order would reject the interior.
            if ((bx - ax) * (y - ay) - (by - ay) * (x - ax) < 0.0) return false;
        }
        return true;
    };
}

// Overlapping parts count once, so a translucent colour is not doubled where they meet. An empty
// list covers nothing.
Shape Union(std::vector<Shape> shapes)
{
    return [shapes = std::move(shapes)](double x, double y) {
        return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return s(x, y); });
    };
}

Shape Difference(Shape keep, Shape cut)
{
    // Captured by copy, so the result does not depend on the two arguments staying alive. A point
    // on the edge of the cut is removed.
    return [=](double x, double y) { return keep(x, y) && !cut(x, y); };
}

// The layers painted in order, "over" each other, on a transparent square.
engine::DecodedImage Paint(int size, const std::vector<Layer>& layers)
{
    constexpr int kSamples = 4;
    engine::DecodedImage image;
    image.width = image.height = size;
    image.pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Colour sums are kept multiplied by their alpha, so that each layer can be added with
            // one weight.
            double r = 0.0, g = 0.0, b = 0.0, a = 0.0;  // premultiplied
            for (const Layer& layer : layers) {
                int inside = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and
                        // 0.875 of the pixel.
                        if (layer.shape(px + (sx + 0.5) / kSamples, py + (sy + 0.5) / kSamples)) ++inside;
                    }
                }
                // The layer's own alpha times the share of samples hit: alpha 160 with 8 of 16
                // hits gives about 0.31. Dividing by 255.0 first keeps the whole product in
                // floating point.
                const double alpha = layer.color.a / 255.0 * inside / (kSamples * kSamples);
                r = layer.color.r / 255.0 * alpha + r * (1.0 - alpha);
                g = layer.color.g / 255.0 * alpha + g * (1.0 - alpha);
                b = layer.color.b / 255.0 * alpha + b * (1.0 - alpha);
                a = alpha + a * (1.0 - alpha);
            }
            // std::lround returns long, so the limits are long too; std::clamp needs one type for
            // all three.
            const auto channel = [](double value) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(value * 255.0), 0L, 255L));
            };
            Color32& out = image.pixels[static_cast<std::size_t>(py * size + px)];
            // Dividing by the alpha returns to plain colour: a white edge pixel half covered is
            // stored as 255 with alpha 128, not as grey. An untouched pixel has alpha zero and
            // must skip the division.
            out = a > 0.0 ? Color32(channel(r / a), channel(g / a), channel(b / a), channel(a)) : Color32(0, 0, 0, 0);
        }
    }
    return image;
}

// A white disc whose alpha falls off towards its rim: the emitters' particle.
engine::DecodedImage Dot()
{
    std::vector<Layer> layers;
    for (int step = 0; step < 8; ++step) {
        // Eight concentric discs, radius 15 down to 2.75. Each adds alpha 40 over the last, so the
        // rim has 40 and the centre, under all eight, about 190.
        const double radius = 15.0 - step * 1.75;
        layers.push_back({Disc(16.0, 16.0, radius), Color32(255, 255, 255, 40)});
    }
    return Paint(32, layers);
}

engine::DecodedImage Sparkle()
{
    // Two long diamonds cross as a four-pointed star, the translucent one softens the corners
    // between its arms, and the pale disc comes last to cover the crossing.
    return Paint(64, {
                         {Diamond(32, 32, 30, 7), Color32(255, 214, 90, 255)},
                         {Diamond(32, 32, 7, 30), Color32(255, 214, 90, 255)},
                         {Diamond(32, 32, 16, 16), Color32(255, 214, 90, 160)},
                         {Disc(32, 32, 6), Color32(255, 250, 220, 255)},
                     });
}

engine::DecodedImage GoldRing()
{
    // The light band lies within the darker ring, leaving 3 px of the darker gold on either side.
    return Paint(64, {
                         {Ring(32, 32, 20, 29), Color32(245, 176, 62, 255)},
                         {Ring(32, 32, 23, 26), Color32(255, 222, 130, 255)},
                     });
}

// White for its tint: a translucent plate with a firmer rim.
engine::DecodedImage AreaGlow()
{
    // The rim is cut out with the same box that the plate fills, so the two meet without
    // overlapping and each keeps its own alpha.
    return Paint(
        64, {
                {Difference(RoundedBox(1, 1, 63, 63, 8), RoundedBox(6, 6, 58, 58, 5)), Color32(255, 255, 255, 235)},
                {RoundedBox(6, 6, 58, 58, 5), Color32(255, 255, 255, 110)},
            });
}

engine::DecodedImage MagicFire()
{
    // A disc with a triangle standing on its diameter, its points given left, tip, right to keep
    // Polygon's clockwise order. tipY must be above baseY, that is, smaller.
    const auto flame = [](double cx, double baseY, double r, double tipY) {
        return Union({Disc(cx, baseY, r), Polygon({{cx - r, baseY}, {cx, tipY}, {cx + r, baseY}})});
    };
    return Paint(64, {
                         {flame(32, 42, 17, 4), Color32(226, 88, 34, 255)},
                         {flame(32, 46, 10, 20), Color32(255, 196, 64, 255)},
                     });
}

engine::DecodedImage MagicHeal()
{
    // Both bars are opaque and of one colour, so their overlap in the middle leaves no seam.
    return Paint(64, {
                         {Disc(32, 32, 29), Color32(210, 244, 206, 255)},
                         {RoundedBox(25, 10, 39, 54, 3), Color32(72, 178, 86, 255)},
                         {RoundedBox(10, 25, 54, 39, 3), Color32(72, 178, 86, 255)},
                     });
}

engine::DecodedImage MagicRock()
{
    // The smaller, lighter polygon is painted second as a lit facet. Both outlines must stay
    // convex and clockwise for Polygon.
    return Paint(64, {
                         {Polygon({{14, 22}, {28, 8}, {46, 12}, {58, 30}, {52, 52}, {30, 58}, {10, 46}}),
                          Color32(122, 112, 104, 255)},
                         {Polygon({{20, 24}, {30, 14}, {44, 17}, {34, 30}}), Color32(168, 158, 144, 255)},
                     });
}

}  // namespace

// Exits with 2 on wrong arguments, 1 when the folder or an image cannot be written, and 0 when all
// are saved.
int main(int argc, char** argv)
{
    // The assets folder, given second to every generator, is not read: this art needs no game data.
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: art-fx <output folder> [assets folder]\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Textures" / "Fx";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "art-fx: cannot make \"" << folder.string() << "\": " << error.message() << "\n";
        return 1;
    }
    // All the images are drawn here, before the first is written; each name becomes its file's
    // name.
    const std::pair<const char*, engine::DecodedImage> images[] = {
        {"Dot", Dot()},
        {"Sparkle", Sparkle()},
        {"GoldRing", GoldRing()},
        {"AreaGlow", AreaGlow()},
        {"MagicFire", MagicFire()},
        {"MagicHeal", MagicHeal()},
        {"MagicRock", MagicRock()},
    };
    engine::SdlImageCodec codec;
    for (const auto& [name, image] : images) {
        // The first failure ends the run; images saved before it stay on disk.
        if (!codec.SavePng(image, (folder / (std::string(name) + ".png")).string())) return 1;
    }
    return 0;
}
