// Draws the battlefield's art (unit bodies, plates, outlines, the arrow, area, target line, live bar,
// the ground textures and the digits) into an assets folder: art-field <assets folder>.
// Everything is flat shapes from fixed numbers, so the files come out the same on every run.
// Bodies are drawn light on clear, viewed from above with the front at the top; the battle tints
// them by side through the material colour.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "engine/sdl/SdlImageCodec.h"

namespace {

using engine::Color32;

const Color32 kLight(236, 236, 236);
const Color32 kMid(170, 170, 170);
const Color32 kDark(70, 70, 70);
const Color32 kWhite(255, 255, 255);

// A fixed sequence for scattered details (no library generator: its output may change).
class Lcg {
public:
    explicit Lcg(unsigned seed) : mState(seed) {}
    float Next()
    {
        mState = mState * 1664525u + 1013904223u;
        return static_cast<float>(mState >> 8) / 16777216.0f;
    }

private:
    unsigned mState;
};

Color32 Grey(int value, int alpha = 255)
{
    const auto v = static_cast<std::uint8_t>(value);
    return {v, v, v, static_cast<std::uint8_t>(alpha)};
}

// A soldier seen from above: shoulders, head; the caller adds the arms.
void Soldier(Canvas& c, float cx, float cy, float scale)
{
    c.RoundRect(cx - 14 * scale, cy - 6 * scale, cx + 14 * scale, cy + 8 * scale, 6 * scale, kDark);
    c.RoundRect(cx - 12 * scale, cy - 4 * scale, cx + 12 * scale, cy + 6 * scale, 5 * scale, kLight);
    c.Circle(cx, cy, 8 * scale, kDark);
    c.Circle(cx, cy, 6.5f * scale, kMid);
}

void Horse(Canvas& c, float cx, float cy)
{
    c.RoundRect(cx - 9, cy - 22, cx + 9, cy + 24, 8, kDark);
    c.RoundRect(cx - 7.5f, cy - 20, cx + 7.5f, cy + 22.5f, 7, kLight);
    c.RoundRect(cx - 5, cy - 30, cx + 5, cy - 14, 4.5f, kDark);
    c.RoundRect(cx - 3.5f, cy - 28.5f, cx + 3.5f, cy - 15, 3.5f, kMid);
}

void Banner(Canvas& c, float x, float y)
{
    c.Line(x, y + 20, x, y - 12, 1.5f, kDark);
    c.Polygon({{x, y - 12}, {x + 14, y - 8}, {x, y - 3}}, kLight);
}

void Crest(Canvas& c, float cx, float cy)
{
    c.Polygon({{cx - 6, cy + 2},
               {cx - 6, cy - 5},
               {cx - 3, cy - 1},
               {cx, cy - 7},
               {cx + 3, cy - 1},
               {cx + 6, cy - 5},
               {cx + 6, cy + 2}},
              kWhite);
}

Canvas Body(const std::string& kind)
{
    Canvas c(64, 64);
    if (kind == "TROOP_SWORDSMAN_NORMAL_MAT") {
        Soldier(c, 32, 36, 1.0f);
        c.Line(42, 34, 42, 10, 2.0f, kDark);
        c.Line(38, 26, 46, 26, 1.5f, kDark);
    } else if (kind == "TROOP_ARCHER_NORMAL_MAT") {
        Soldier(c, 32, 38, 1.0f);
        c.Line(18, 24, 32, 16, 1.8f, kDark);
        c.Line(32, 16, 46, 24, 1.8f, kDark);
        c.Line(18, 24, 46, 24, 0.8f, kMid);
        c.Line(32, 16, 32, 34, 1.0f, kDark);
    } else if (kind == "TROOP_PIKEMAN_NORMAL_MAT") {
        Soldier(c, 32, 40, 1.0f);
        c.Line(38, 50, 38, 4, 1.6f, kDark);
        c.Polygon({{38, 1}, {41, 9}, {35, 9}}, kDark);
    } else if (kind == "TROOP_PAVISER_NORMAL_MAT") {
        Soldier(c, 32, 40, 1.0f);
        c.RoundRect(14, 16, 50, 26, 3, kDark);
        c.RoundRect(16, 18, 48, 24, 2, kLight);
    } else if (kind == "TROOP_CAVALRY_NORMAL_MAT") {
        Horse(c, 32, 34);
        Soldier(c, 32, 36, 0.75f);
        c.Line(42, 36, 42, 6, 1.5f, kDark);
    } else if (kind == "OBSTACLE_WALL_FLOOR_MAT") {
        c.RoundRect(4, 4, 60, 60, 4, kDark);
        c.RoundRect(7, 7, 57, 57, 3, kMid);
        for (int row = 0; row < 4; ++row) {
            const float y = 7 + row * 12.5f;
            c.Line(7, y, 57, y, 1.0f, kDark);
            const float shift = row % 2 == 0 ? 0 : 8;
            for (float x = 15 + shift; x < 57; x += 16) c.Line(x, y, x, y + 12.5f, 1.0f, kDark);
        }
    } else if (kind == "OBSTACLE_DOOR_MAT") {
        c.RoundRect(4, 10, 60, 54, 3, kDark);
        c.RoundRect(7, 13, 57, 51, 2, kLight);
        for (float x = 16; x < 57; x += 9.5f) c.Line(x, 13, x, 51, 1.0f, kMid);
        c.Line(7, 24, 57, 24, 1.8f, kDark);
        c.Line(7, 40, 57, 40, 1.8f, kDark);
    } else if (kind == "WB_ARMS_NORMAL_MAT") {
        Soldier(c, 30, 38, 1.15f);
        Crest(c, 30, 38);
        c.Line(40, 36, 40, 8, 2.2f, kDark);
        Banner(c, 16, 30);
    } else if (kind == "WB_CAVALRY_NORMAL_MAT") {
        Horse(c, 30, 34);
        Soldier(c, 30, 36, 0.85f);
        Crest(c, 30, 36);
        Banner(c, 12, 30);
    } else if (kind == "WB_ARCHERS_NORMAL_MAT") {
        Soldier(c, 30, 40, 1.15f);
        Crest(c, 30, 40);
        c.Line(16, 24, 30, 15, 2.0f, kDark);
        c.Line(30, 15, 44, 24, 2.0f, kDark);
        c.Line(16, 24, 44, 24, 0.8f, kMid);
        Banner(c, 50, 34);
    }
    return c;
}

// The unit plate: a light rounded tile, a little darker at the rim.
Canvas Plate()
{
    Canvas c(64, 64);
    c.RoundRect(2, 2, 62, 62, 12, Grey(200));
    c.RoundRect(6, 6, 58, 58, 9, Grey(255));
    return c;
}

// A formation's outline bar: a band, solid (normal) or striped (flashing).
Canvas Outline(bool flashing)
{
    Canvas c(64, 16);
    c.RoundRect(0, 3, 64, 13, 4, Grey(255));
    if (flashing)
        for (float x = -8; x < 72; x += 16) c.Polygon({{x, 13}, {x + 8, 3}, {x + 14, 3}, {x + 6, 13}}, Grey(170));
    return c;
}

// The arrow lies in the middle quarter of the width, point at the top.
Canvas Arrow()
{
    Canvas c(64, 64);
    c.Line(32, 10, 32, 58, 1.6f, Grey(90));
    c.Polygon({{32, 1}, {37, 13}, {27, 13}}, Grey(60));
    c.Polygon({{32, 52}, {38, 62}, {32, 58}}, Grey(230));
    c.Polygon({{32, 52}, {32, 58}, {26, 62}}, Grey(230));
    return c;
}

Canvas Area()
{
    // A bright rim around a faint fill.
    Canvas c(64, 64);
    c.Fill([](float x, float y) { return x < 4 || x > 60 || y < 4 || y > 60; }, Grey(255, 170));
    c.Fill([](float x, float y) { return x >= 4 && x <= 60 && y >= 4 && y <= 60; }, Grey(255, 60));
    return c;
}

Canvas TargetLine()
{
    // Dashes along u, the line's length.
    Canvas c(64, 32);
    for (float x = 3; x < 64; x += 16) c.RoundRect(x, 10, x + 10, 22, 4, Grey(255, 220));
    return c;
}

Canvas LiveBar()
{
    Canvas c(128, 32);
    c.RoundRect(0, 6, 128, 26, 6, Grey(255));
    return c;
}

// Ground tiles: sixteen light patches with scattered flecks, tinted by terrain through vertex colour.
Canvas GroundAtlas()
{
    Canvas c(256, 256);
    Lcg random(7);
    for (int tile = 0; tile < 16; ++tile) {
        const float x = static_cast<float>(tile % 4) * 64;
        const float y = static_cast<float>(tile / 4) * 64;
        c.RoundRect(x + 1, y + 1, x + 63, y + 63, 10, Grey(215 + tile % 3 * 10));
        for (int fleck = 0; fleck < 6; ++fleck) {
            const float fx = x + 10 + random.Next() * 44;
            const float fy = y + 10 + random.Next() * 44;
            c.Circle(fx, fy, 1.5f + random.Next() * 2.5f, Grey(random.Next() < 0.5f ? 185 : 250));
        }
    }
    return c;
}

void Tree(Canvas& c, float x, float y, float r)
{
    c.Circle(x + 2, y + 3, r, Color32(30, 60, 30, 120));
    c.Circle(x, y, r, Color32(58, 122, 58));
    c.Circle(x - r * 0.3f, y - r * 0.3f, r * 0.45f, Color32(96, 160, 84));
}

void Rock(Canvas& c, float x, float y, float s)
{
    c.Polygon(
        {{x - s, y + s * 0.6f}, {x - s * 0.4f, y - s * 0.8f}, {x + s * 0.5f, y - s * 0.6f}, {x + s, y + s * 0.6f}},
        Color32(120, 112, 100));
    c.Polygon({{x - s * 0.4f, y - s * 0.8f}, {x + s * 0.5f, y - s * 0.6f}, {x + s * 0.1f, y}}, Color32(168, 160, 146));
}

void Waves(Canvas& c, float x, float y)
{
    for (int i = 0; i < 3; ++i) {
        const float wy = y + 16 + static_cast<float>(i) * 14;
        c.Line(x + 10, wy, x + 22, wy - 4, 1.5f, Color32(225, 240, 255, 200));
        c.Line(x + 22, wy - 4, x + 34, wy, 1.5f, Color32(225, 240, 255, 200));
        c.Line(x + 34, wy, x + 46, wy - 4, 1.5f, Color32(225, 240, 255, 200));
    }
}

// Decorations: cells 0-3 the terrains (plain, forest, mountain, river), 4-15 the surroundings'.
Canvas EnvAtlas()
{
    Canvas c(256, 256);
    Lcg random(11);
    for (int tile = 0; tile < 16; ++tile) {
        const float x = static_cast<float>(tile % 4) * 64;
        const float y = static_cast<float>(tile / 4) * 64;
        switch (tile) {
            case 0:
                for (int i = 0; i < 3; ++i)
                    c.Circle(x + 14 + random.Next() * 36, y + 14 + random.Next() * 36, 1.6f,
                             Color32(110, 130, 80, 160));
                break;
            case 1:
                Tree(c, x + 22, y + 24, 11);
                Tree(c, x + 42, y + 40, 12);
                Tree(c, x + 20, y + 46, 8);
                break;
            case 2:
                Rock(c, x + 32, y + 34, 20);
                Rock(c, x + 16, y + 46, 8);
                break;
            case 3:
                Waves(c, x, y);
                break;
            default:
                if (tile % 3 == 0) {
                    Tree(c, x + 32, y + 32, 14);
                } else if (tile % 3 == 1) {
                    Rock(c, x + 30, y + 36, 12 + random.Next() * 8);
                } else {
                    for (int i = 0; i < 5; ++i) {
                        const float fx = x + 12 + random.Next() * 40;
                        const float fy = y + 12 + random.Next() * 40;
                        c.Circle(fx, fy, 3, Color32(240, 220, 120));
                        c.Circle(fx, fy, 1.2f, Color32(200, 120, 60));
                    }
                }
                break;
        }
    }
    return c;
}

// The ground under everything: a muted field with a soft diagonal weave that repeats seamlessly.
Canvas Background()
{
    Canvas c(128, 128);
    c.Fill([](float, float) { return true; }, Color32(88, 104, 78));
    for (int k = -1; k < 2; ++k) {
        const float shift = static_cast<float>(k) * 128;
        c.Line(shift, 0, shift + 128, 128, 6, Color32(96, 113, 85));
        c.Line(shift + 64, 0, shift + 192, 128, 3, Color32(82, 97, 73));
    }
    return c;
}

// The ten digits in seven segments (top, upper right, lower right, bottom, lower left, upper left,
// middle), digit k in cell k of a grid of cells of cell px read from the top-left: a segment box of
// left, right, top and bottom within the cell, an outline stroke under the fill stroke.
void DigitCells(Canvas& c, float cell, const float box[4], float outlineHalf, float fillHalf, Color32 outline,
                Color32 fill)
{
    constexpr int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    for (int digit = 0; digit < 10; ++digit) {
        const float x = static_cast<float>(digit % 4) * cell;
        const float y = static_cast<float>(digit / 4) * cell;
        const float l = x + box[0], r = x + box[1], t = y + box[2], m = y + (box[2] + box[3]) / 2, b = y + box[3];
        const float segments[7][4] = {{l, t, r, t}, {r, t, r, m}, {r, m, r, b}, {l, b, r, b},
                                      {l, m, l, b}, {l, t, l, m}, {l, m, r, m}};
        for (int pass = 0; pass < 2; ++pass)
            for (int s = 0; s < 7; ++s)
                if (kSegments[digit] & (1 << s))
                    c.Line(segments[s][0], segments[s][1], segments[s][2], segments[s][3],
                           pass == 0 ? outlineHalf : fillHalf, pass == 0 ? outline : fill);
    }
}

Canvas Digits()
{
    Canvas c(128, 128);
    const float box[4] = {9, 23, 4, 28};
    DigitCells(c, 32, box, 3.2f, 2.0f, Color32(90, 60, 10), Color32(255, 208, 72));
    return c;
}

// The campaign map's atlas, 4 x 4 cells of 64 px read from the top-left: the digits 0-9, a won and
// an unwon star, the two battle kinds (crossed swords for a timed or normal battle, a shield with
// waves for a wave battle), the tile. White shapes: the map tints them by vertex colour.
void Star(Canvas& c, float cx, float cy, float outer, float inner, Color32 color)
{
    // Five convex kites from the centre make the star.
    constexpr float kPi = 3.14159265f;
    for (int p = 0; p < 5; ++p) {
        const float a = -kPi / 2 + static_cast<float>(p) * 2 * kPi / 5;
        const float l = a - kPi / 5;
        const float r = a + kPi / 5;
        c.Polygon({{cx, cy},
                   {cx + inner * std::cos(l), cy + inner * std::sin(l)},
                   {cx + outer * std::cos(a), cy + outer * std::sin(a)},
                   {cx + inner * std::cos(r), cy + inner * std::sin(r)}},
                  color);
    }
}

Canvas CampaignInfos()
{
    Canvas c(256, 256);
    const float box[4] = {20, 44, 10, 54};
    DigitCells(c, 64, box, 6.5f, 4.5f, Grey(40), kWhite);
    // 10 won, 11 unwon (a dark star with a light rim).
    Star(c, 2 * 64 + 32, 2 * 64 + 34, 30, 13, Grey(40));
    Star(c, 2 * 64 + 32, 2 * 64 + 34, 26, 11, kWhite);
    Star(c, 3 * 64 + 32, 2 * 64 + 34, 30, 13, Grey(200));
    Star(c, 3 * 64 + 32, 2 * 64 + 34, 24, 10, Grey(60, 230));
    // 12 crossed swords.
    const float sx = 0, sy = 3 * 64;
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? 2.0f : 0.0f;
        const Color32 color = pass == 0 ? Grey(40) : kWhite;
        c.Line(sx + 12, sy + 12, sx + 50, sy + 50, 5 + grow, color);
        c.Line(sx + 52, sy + 12, sx + 14, sy + 50, 5 + grow, color);
        c.Line(sx + 8, sy + 40, sx + 24, sy + 56, 4 + grow, color);
        c.Line(sx + 56, sy + 40, sx + 40, sy + 56, 4 + grow, color);
    }
    // 13 a shield over waves.
    const float wx = 64, wy = 3 * 64;
    c.Polygon({{wx + 9, wy + 5}, {wx + 55, wy + 5}, {wx + 55, wy + 35}, {wx + 32, wy + 62}, {wx + 9, wy + 35}},
              Grey(40));
    c.Polygon({{wx + 12, wy + 8}, {wx + 52, wy + 8}, {wx + 52, wy + 34}, {wx + 32, wy + 58}, {wx + 12, wy + 34}},
              kWhite);
    c.Line(wx + 18, wy + 24, wx + 26, wy + 20, 2.5f, Grey(60));
    c.Line(wx + 26, wy + 20, wx + 38, wy + 28, 2.5f, Grey(60));
    c.Line(wx + 38, wy + 28, wx + 46, wy + 24, 2.5f, Grey(60));
    // 14 the tile: a rounded plate with a darker rim.
    c.RoundRect(2 * 64 + 2, 3 * 64 + 2, 2 * 64 + 62, 3 * 64 + 62, 12, Grey(150));
    c.RoundRect(2 * 64 + 6, 3 * 64 + 6, 2 * 64 + 58, 3 * 64 + 58, 9, kWhite);
    return c;
}

// The current campaign's circling marker: a bright ring.
Canvas MarkerRing()
{
    Canvas c(64, 64);
    c.Fill(
        [](float x, float y) {
            const float d2 = (x - 32) * (x - 32) + (y - 32) * (y - 32);
            return d2 <= 28.0f * 28.0f && d2 >= 19.0f * 19.0f;
        },
        kWhite);
    c.Circle(32, 32, 9, Color32(255, 255, 255, 160));
    return c;
}

// A campaign's item on the map: a pennant on its pole over a small mound, white so the scene tints
// it (its own colour, or black while the campaign is locked).
Canvas WarSceneItem()
{
    Canvas c(64, 64);
    c.RoundRect(14, 52, 50, 60, 4, kWhite);
    c.Line(22, 8, 22, 54, 2.5f, kWhite);
    c.Circle(22, 7, 3.5f, kWhite);
    c.Polygon({{24, 10}, {54, 18}, {24, 30}}, kWhite);
    c.Polygon({{24, 15}, {40, 19}, {24, 24}}, Grey(200));
    return c;
}

// A soft cloud for the map's parallax layer: one faint disc, stretched by the scene.
Canvas Cloud()
{
    Canvas c(64, 64);
    c.Circle(32, 32, 30, Color32(255, 255, 255, 60));
    return c;
}

bool Write(const std::filesystem::path& root, const std::string& path, const Canvas& canvas)
{
    engine::SdlImageCodec codec;
    const std::vector<std::uint8_t> bytes = codec.EncodePng(canvas.Image());
    const std::filesystem::path file = root / (path + ".png");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (bytes.empty() || !out) {
        std::fprintf(stderr, "art-field: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // The assets folder, given second to every generator, is not read: this art needs no game data.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: art-field <output folder> [assets folder]\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    bool ok = true;
    for (const char* kind :
         {"TROOP_SWORDSMAN_NORMAL_MAT", "TROOP_ARCHER_NORMAL_MAT", "TROOP_PIKEMAN_NORMAL_MAT",
          "TROOP_PAVISER_NORMAL_MAT", "TROOP_CAVALRY_NORMAL_MAT", "OBSTACLE_WALL_FLOOR_MAT", "OBSTACLE_DOOR_MAT",
          "WB_ARMS_NORMAL_MAT", "WB_CAVALRY_NORMAL_MAT", "WB_ARCHERS_NORMAL_MAT"})
        ok &= Write(root, std::string("Textures/Field/Bodies/") + kind, Body(kind));
    ok &= Write(root, "Textures/Field/UnitPlate", Plate());
    ok &= Write(root, "Textures/Field/Outline", Outline(false));
    ok &= Write(root, "Textures/Field/Outline_Flash", Outline(true));
    ok &= Write(root, "Textures/Field/Arrow", Arrow());
    ok &= Write(root, "Textures/Field/Area", Area());
    ok &= Write(root, "Textures/Field/TargetLine", TargetLine());
    ok &= Write(root, "Textures/Field/LiveBar", LiveBar());
    ok &= Write(root, "Textures/Env/GroundAtlas", GroundAtlas());
    ok &= Write(root, "Textures/Env/EnvAtlas", EnvAtlas());
    ok &= Write(root, "Textures/Env/Background", Background());
    ok &= Write(root, "Textures/NumText/NumText_Gold", Digits());
    ok &= Write(root, "Textures/SceneResources/CampaignInfos", CampaignInfos());
    ok &= Write(root, "Textures/SceneResources/CurBattle", MarkerRing());
    ok &= Write(root, "Textures/SceneResources/Cloud", Cloud());
    ok &= Write(root, "Textures/SceneResources/WarSceneItem", WarSceneItem());
    return ok ? 0 : 1;
}
