// Draws the battle HUD's art: the HUD atlas (4 x 4 cells of 64 px, read through texture windows),
// and an icon for every catalogued troop, formation, commander and magic type, in one flat style:
// white shapes the HUD tints by side, the magic icons in their own colours.
//
//     art-ui OUT_FOLDER ASSETS_FOLDER
//
// The types are the catalogue's data files under ASSETS_FOLDER/DB; the PNG files go under
// OUT_FOLDER/UI/Textures/. Exit 1 with a message when a folder cannot be read or a file written.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "engine/core/math/Color32.h"
#include "engine/sdl/SdlImageCodec.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using namespace shapes;

const Color WHITE{1, 1, 1, 1};

// --- glyphs of the unit types, white in a 64-unit box ---

Canvas::Shape SwordGlyph()
{
    // Blade, guard, grip and pommel from top to bottom, touching or overlapping so that they read
    // as one outline.
    return Union({Segment(32, 8, 32, 44, 8), Rect(18, 42, 46, 48), Rect(29, 48, 35, 56), Circle(32, 58, 4)});
}

Canvas::Shape BowGlyph()
{
    // The rectangle removes the left half of the ring, leaving the bow's curve from x = 24 to 48.
    // The string closes it at x = 24, and the arrow lies across both.
    return Union({Minus(Ring(24, 32, 24, 19), Rect(0, 0, 24, 64)), Segment(24, 8, 24, 56, 2.5f),
                  Segment(14, 32, 54, 32, 3), Polygon({58, 32, 48, 26, 48, 38})});
}

Canvas::Shape ShieldGlyph()
{
    // Subtracting a smaller copy of the outline leaves a hollow frame, and the two bars then cross
    // its inside. The gaps stay transparent.
    return Union(
        {Minus(Polygon({12, 8, 52, 8, 52, 36, 32, 58, 12, 36}), Polygon({19, 15, 45, 15, 45, 34, 32, 49, 19, 34})),
         Rect(29, 15, 35, 49), Rect(19, 27, 45, 33)});
}

Canvas::Shape PikeGlyph()
{
    // The shaft's round end runs in under the triangular head, so no gap shows between them.
    return Union({Segment(12, 56, 48, 16, 5), Polygon({56, 6, 42, 14, 50, 22})});
}

Canvas::Shape HorseshoeGlyph()
{
    // The ring is cut off below y = 36 and the legs start at y = 30, overlapping it. Their sides,
    // 10 to 19 and 45 to 54, match the ring's radii of 22 and 13 about x = 32, so a change to one
    // needs the other.
    return Union({Minus(Ring(32, 30, 22, 13), Rect(0, 36, 64, 64)), Rect(10, 30, 19, 54), Rect(45, 30, 54, 54)});
}

Canvas::Shape WallGlyph()
{
    std::vector<Canvas::Shape> bricks;
    for (int row = 0; row < 4; ++row) {
        const float y = 10.0f + 11.0f * static_cast<float>(row);
        const float shift = row % 2 == 0 ? 0.0f : 10.0f;
        // Bricks are 18 wide on a step of 20 and 9 high on a step of 11, which leaves joints of 2.
        // Starting at -1 gives the shifted rows their part brick on the left.
        for (int col = -1; col < 3; ++col) {
            const float x = 8.0f + shift + 20.0f * static_cast<float>(col);
            // Clipped to the wall's sides, 8 and 56. In a shifted row the first brick runs from -2
            // to 16 and is cut to 8 to 16; one wholly outside gets its right side left of its left
            // side and covers no point.
            bricks.push_back(Rect(std::max(x, 8.0f), y, std::min(x + 18.0f, 56.0f), y + 9.0f));
        }
    }
    return Union(std::move(bricks));
}

Canvas::Shape DoorGlyph()
{
    // A box and a circle of the same width make the arched door; the slit between the leaves and
    // the small round hole are cut through it.
    return Minus(Union({Rect(14, 26, 50, 58), Circle(32, 26, 18)}), Union({Circle(40, 42, 3), Rect(31, 14, 33, 58)}));
}

Canvas::Shape EyeGlyph()
{
    // Cutting out a ring leaves the disc within radius 7 standing as the pupil.
    return Minus(Polygon({4, 32, 20, 20, 44, 20, 60, 32, 44, 44, 20, 44}), Ring(32, 32, 12, 7));
}

Canvas::Shape CrownGlyph()
{
    // The outline is concave between the spikes, which Polygon's even-odd rule handles.
    return Polygon({10, 26, 18, 8, 26, 20, 32, 4, 38, 20, 46, 8, 54, 26});
}

// Matches whole names only. FormationGlyph also calls it for its corner mark, where an empty troop
// name ends at the plain ring.
Canvas::Shape TroopGlyph(const std::string& type)
{
    if (type == "SWORDSMAN") return SwordGlyph();
    if (type == "ARCHER") return BowGlyph();
    if (type == "PAVISER") return ShieldGlyph();
    if (type == "PIKEMAN") return PikeGlyph();
    if (type == "CAVALRY") return HorseshoeGlyph();
    if (type == "OBSTACLE_WALL_FLOOR") return WallGlyph();
    if (type == "OBSTACLE_DOOR") return DoorGlyph();
    // A type without a glyph of its own: its place in the list is still marked.
    return Ring(32, 32, 22, 16);
}

// The crown marks a commander and the glyph below it the kind; a type that is not listed gets the
// sword.
Canvas::Shape CommanderGlyph(const std::string& type)
{
    Canvas::Shape below = type == "WB_ARCHER"    ? BowGlyph()
                          : type == "WB_CAVALRY" ? HorseshoeGlyph()
                          : type == "WB_HIDDEN"  ? EyeGlyph()
                                                 : SwordGlyph();
    // Scaled by 0.75, the crown ends at y = 19.5, just above the lower glyph, whose box starts at
    // y = 20.
    return Union({Place(CrownGlyph(), 0.75f, 8, 0), Place(std::move(below), 0.7f, 10, 20)});
}

// --- formations: the shape as dots, the first troop type's glyph in the corner ---

struct FormationName {
    // One of the names in ParseFormation's list; it selects the layout in FormationGlyph.
    std::string shape;
    bool close = false;
    // Empty when the formation's name matched no known shape.
    std::string troop;
};

// Splits a name into shape, an optional CLOSE and the first troop: WEDGE_CLOSE_ARCHER_X gives
// WEDGE, close and ARCHER.
FormationName ParseFormation(const std::string& name)
{
    // THREE_LINES_V must come before THREE_LINES: the shorter name would match first and leave V
    // to be read as the troop.
    static const char* shapesByLength[] = {"THREE_LINES_V", "THREE_LINES", "MIX_BA_GUA_01", "MIX_SQUARE",
                                           "BIG_SQUARE",    "SQUARE",      "WEDGE"};
    FormationName parsed;
    for (const char* shape : shapesByLength) {
        const std::string prefix = std::string(shape) + "_";
        // Searching backwards from position 0 can match only at the start, so this is a "starts
        // with" test.
        if (name.rfind(prefix, 0) != 0) continue;
        parsed.shape = shape;
        std::string rest = name.substr(prefix.size());
        if (rest.rfind("CLOSE_", 0) == 0) {
            parsed.close = true;
            rest = rest.substr(6);
        }
        // The troop ends at the next underscore, or at the end of the name if there is none. For a
        // name beginning with OBSTACLE the search starts at 9, past its own underscore, so
        // OBSTACLE_DOOR_X gives OBSTACLE_DOOR.
        parsed.troop = rest.substr(0, rest.find('_', rest.rfind("OBSTACLE", 0) == 0 ? 9 : 0));
        return parsed;
    }
    // An unknown shape is still drawn, as a loose square with the plain ring in the corner.
    parsed.shape = "SQUARE";
    return parsed;
}

Canvas::Shape FormationGlyph(const FormationName& f)
{
    std::vector<Canvas::Shape> dots;
    // A close formation has its dots nearer together and slightly larger, so it looks denser at
    // icon size.
    const float gap = f.close ? 8.0f : 10.0f;
    const float r = f.close ? 3.4f : 3.0f;
    auto dot = [&](float x, float y, bool ring) {
        // Hollow dots tell the two kinds of place apart in the mixed shapes.
        dots.push_back(ring ? Ring(x, y, r + 0.6f, r - 1.4f) : Circle(x, y, r));
    };
    if (f.shape == "SQUARE" || f.shape == "BIG_SQUARE" || f.shape == "MIX_SQUARE") {
        const int n = f.shape == "BIG_SQUARE" ? 5 : 4;
        // Centres the grid on (26, 26), towards the top left, as the troop's glyph takes the
        // bottom right corner. With four dots 10 apart they stand at 11, 21, 31 and 41.
        const float start = 26.0f - gap * static_cast<float>(n - 1) / 2.0f;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                dot(start + gap * static_cast<float>(j), start + gap * static_cast<float>(i),
                    f.shape == "MIX_SQUARE" && (i + j) % 2 == 1);
    } else if (f.shape == "THREE_LINES") {
        // Three rows of five. Only the spacing along a row follows the gap; the rows stay 12
        // apart.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 5; ++j)
                dot(8.0f + gap * static_cast<float>(j), 14.0f + 12.0f * static_cast<float>(i), false);
    } else if (f.shape == "THREE_LINES_V") {
        // Each step away from the middle column lowers a dot by 4, so the ends of a row hang 8
        // below its centre and the row bends into a V.
        for (int i = 0; i < 3; ++i)
            for (int j = -2; j <= 2; ++j)
                dot(26.0f + gap * static_cast<float>(j),
                    12.0f + 11.0f * static_cast<float>(i) + 4.0f * std::abs(static_cast<float>(j)), false);
    } else if (f.shape == "WEDGE") {
        // Row i holds i + 1 dots, moved left by half the row's width to stay centred: the last row
        // runs from 11 to 41 when the gap is 10.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j <= i; ++j)
                dot(26.0f + gap * (static_cast<float>(j) - static_cast<float>(i) / 2.0f),
                    8.0f + gap * static_cast<float>(i), false);
    } else {
        // MIX_BA_GUA_01 is the one shape from ParseFormation that gets here: a centre dot and
        // eight around it at 45 degree steps, filled and hollow in turn.
        dot(26, 26, false);
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 3.14159265f / 4.0f;
            dot(26.0f + 16.0f * std::cos(a), 26.0f + 16.0f * std::sin(a), k % 2 == 1);
        }
    }
    // Scaled to about 23 units and moved to (40, 40), the glyph ends close to the box's bottom
    // right corner.
    dots.push_back(Place(TroopGlyph(f.troop), 0.36f, 40, 40));
    return Union(std::move(dots));
}

// --- magic items, in their own colours; the disabled form in greys ---

struct Layer {
    // Layers are painted in list order, each over those before it, both in Icon and in the atlas
    // loops of main.
    Canvas::Shape shape;
    Color color;
};

// The backing disc comes first and the details after it, since a disc painted later would hide
// them. An unknown type gets a bare grey disc.
std::vector<Layer> MagicLayers(const std::string& type)
{
    if (type == "FIRE")
        return {{Circle(32, 32, 29), {0.55f, 0.12f, 0.08f, 1}},
                {Union({Circle(32, 40, 14), Polygon({18, 38, 32, 6, 46, 38})}), {0.98f, 0.55f, 0.12f, 1}},
                {Union({Circle(32, 44, 7), Polygon({25, 43, 32, 24, 39, 43})}), {1.0f, 0.88f, 0.35f, 1}}};
    if (type == "HEAL")
        return {{Circle(32, 32, 29), {0.85f, 0.95f, 0.86f, 1}},
                {Union({Rect(26, 12, 38, 52), Rect(12, 26, 52, 38)}), {0.20f, 0.68f, 0.30f, 1}}};
    if (type == "ROCK")
        return {{Circle(32, 32, 29), {0.45f, 0.33f, 0.22f, 1}},
                {Polygon({14, 44, 18, 24, 32, 14, 48, 20, 52, 40, 40, 50, 22, 50}), {0.62f, 0.62f, 0.60f, 1}},
                {Polygon({22, 26, 32, 18, 40, 22, 30, 28}), {0.80f, 0.80f, 0.78f, 1}}};
    return {{Circle(32, 32, 29), {0.5f, 0.5f, 0.5f, 1}}};
}

Color Grey(Color c)
{
    // A weighted sum of the channels, heaviest for green, so colours of different brightness stay
    // distinct as greys.
    const float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    // Squeezes the brightness into 0.35 to 0.75: black becomes 0.35, white 0.75, and a mid grey of
    // 0.5 becomes 0.55. The disabled icon thus loses contrast as well as colour.
    const float v = 0.35f + 0.4f * luma;
    return {v, v, v, c.a};
}

// --- the HUD atlas: cells by index, row by row from the top ---

std::vector<Layer> AtlasCell(int index)
{
    const Color gold{205.0f / 255.0f, 155.0f / 255.0f, 29.0f / 255.0f, 1};
    // The index fixes the cell's place in the sheet, four to a row: index 9 lands in the third
    // row, second column. Renumbering a case moves its sprite for whoever reads the atlas.
    switch (index) {
        case 0:
            return {{RoundRect(2, 2, 62, 62, 12), WHITE}};  // plate
        case 1:
            return {{Ring(32, 32, 30, 25), WHITE}};  // selection ring
        case 2:
            return {{Star(32, 34, 29, 12), WHITE}};  // star
        case 3:
            // Fills the cell to its borders, so it has no soft edge.
            return {{Rect(0, 0, 64, 64), WHITE}};  // bar / flat fill
        case 4:
            return {{Circle(32, 32, 29), WHITE}};  // disc
        case 5:
            return {{Polygon({20, 4, 44, 4, 44, 34, 58, 34, 32, 62, 6, 34, 20, 34}), WHITE}};  // arrow down
        case 6:
            return {{Union({Rect(18, 14, 28, 50), Rect(36, 14, 46, 50)}), WHITE}};  // pause
        case 7:
            return {{Union({Segment(16, 16, 48, 48, 9), Segment(48, 16, 16, 48, 9)}), WHITE}};  // quit
        case 8:
            // The triangle cuts a gap in the ring's upper right, and the second polygon sets an
            // arrowhead there.
            return {{Union({Minus(Ring(32, 34, 20, 13), Polygon({32, 34, 64, 0, 64, 20})),
                            Polygon({44, 4, 58, 22, 40, 24})}),
                     WHITE}};  // restart
        case 9:
            return {{Circle(32, 32, 28), gold}, {Ring(32, 32, 21, 17), {1.0f, 0.86f, 0.45f, 1}}};  // coin
        case 10:
            // The two circles are centred on the plate's left and right sides and bite half-round
            // notches out of it. The thin bar is the ticket's tear line.
            return {{Minus(RoundRect(4, 14, 60, 50, 6), Union({Circle(4, 32, 7), Circle(60, 32, 7)})),
                     {0.25f, 0.65f, 0.70f, 1}},
                    {Rect(22, 20, 25, 44), {0.85f, 0.95f, 0.95f, 1}}};  // voucher
        case 11:
            return {{Union({Rect(27, 10, 37, 54), Rect(10, 27, 54, 37)}), WHITE}};  // plus
        case 12: {
            std::vector<Layer> stripes;  // flash: a soft vertical stripe
            // The stripes are nested, from 16 units wide to 51, each with alpha 0.14. All eight
            // overlap in the middle, adding up to about 0.7, and the sides fade in steps.
            for (int k = 0; k < 8; ++k)
                stripes.push_back(
                    {Rect(24.0f - static_cast<float>(k) * 2.5f, 0, 40.0f + static_cast<float>(k) * 2.5f, 64),
                     {1, 1, 1, 0.14f}});
            return stripes;
        }
        case 13:
            return {{RoundRect(2, 2, 62, 62, 12), {0.05f, 0.05f, 0.08f, 0.6f}}};  // mask
        case 14:
            return {{Star(32, 34, 29, 12), gold}};  // command points
        case 15:
            return {{RoundRect(1, 1, 63, 63, 20), WHITE}};  // panel
        default:
            // No layers, so the cell stays transparent.
            return {};
    }
}

// The campaign map header's sprites, 64 px cells read from the top-left: "Music_ON" (a note),
// "Music_OFF" (the note struck through), "Star" (the stars' total) and "Panel" (its backing).
std::vector<Layer> MapHeaderCell(int cell)
{
    const Color gold{1.0f, 0.82f, 0.25f, 1};
    // Two heads, two stems and a slanted beam joined in one shape. Cells 0 and 1 share it, so the
    // note does not shift when the sprite is switched.
    const Canvas::Shape note = Union({Circle(22, 46, 9), Circle(44, 40, 9), Rect(27, 12, 32, 46), Rect(49, 8, 54, 40),
                                      Polygon({27, 12, 54, 6, 54, 14, 27, 20})});
    switch (cell) {
        case 0:
            return {{note, WHITE}};
        case 1:
            // The bar is a second layer, so it keeps its full strength over the faded note.
            return {{note, {1, 1, 1, 0.45f}}, {Segment(10, 54, 56, 8, 4), {0.9f, 0.3f, 0.25f, 1}}};
        case 2:
            return {{Star(32, 34, 29, 12), gold}};
        case 3:
            return {{RoundRect(1, 1, 63, 63, 20), WHITE}};
        default:
            return {};
    }
}

// The army windows' sliced sprites, 64 px cells left to right, white so each widget tints its own:
// "Panel" (a rounded plate whose rim is lighter than its face, so any tint shows an edge) and
// "Button" (a rounded key with a darker lip along its bottom). Their margins, 18 and 14 px, are
// the borders named in UI/Atlases/Army.json.
std::vector<Layer> ArmyCell(int cell)
{
    switch (cell) {
        case 0:
            // The face is inset by 3 and its radius is smaller by 3 as well, which keeps the rim
            // equally wide round the corners.
            return {{RoundRect(1, 1, 63, 63, 16), WHITE}, {RoundRect(4, 4, 60, 60, 13), {0.86f, 0.86f, 0.86f, 1}}};
        case 1:
            // Three plates, back to front: the dark one reaches y = 63 and the white one stops at
            // 56, leaving a lip of 7 units; the face then leaves a white rim of 3.
            return {{RoundRect(1, 1, 63, 63, 12), {0.62f, 0.62f, 0.62f, 1}},
                    {RoundRect(1, 1, 63, 56, 12), WHITE},
                    {RoundRect(4, 4, 60, 53, 9), {0.9f, 0.9f, 0.9f, 1}}};
        default:
            return {};
    }
}

// The top-up store's sprites, 64 px cells left to right, light shapes its template tints: the gold
// coin "img_icon_09", the voucher ticket "voucher_40x40" and the offer's heap "n_icon_zsd1".
std::vector<Layer> StoreCell(int cell)
{
    const Color shade{0.6f, 0.6f, 0.6f, 1};
    // The inner ring scales with the coin: for r = 28 it runs from 16.8 to 21.
    const auto coin = [&](float x, float y, float r) {
        return std::vector<Layer>{{Circle(x, y, r), WHITE}, {Ring(x, y, r * 0.75f, r * 0.6f), shade}};
    };
    switch (cell) {
        case 0:
            return coin(32, 32, 28);
        case 1:
            return {{Minus(RoundRect(4, 14, 60, 50, 6), Union({Circle(4, 32, 7), Circle(60, 32, 7)})), WHITE},
                    {Rect(22, 20, 25, 44), shade}};
        case 2: {
            std::vector<Layer> heap = {{RoundRect(6, 40, 58, 60, 6), shade}};
            // The upper coin comes last so that it lies over the two below. The first pair is
            // spelled out because the list's type is deduced from it; the others take that type.
            for (const auto& [x, y] : {std::pair{20.0f, 38.0f}, {44.0f, 38.0f}, {32.0f, 22.0f}})
                for (const Layer& layer : coin(x, y, 15)) heap.push_back(layer);
            return heap;
        }
        default:
            return {};
    }
}

// Writes the canvas as a PNG, making its folder first. The error_code form of create_directories
// does not throw, and the result returned is that of the save itself.
bool Save(engine::SdlImageCodec& codec, const Canvas& canvas, const fs::path& file)
{
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    engine::DecodedImage image;
    image.width = canvas.width();
    image.height = canvas.height();
    image.pixels.reserve(canvas.pixels().size());
    // Colours go from floating point to 8 bits only here, after all blending, so layers do not
    // pile up rounding errors.
    for (const Color& c : canvas.pixels()) image.pixels.push_back(engine::Color32::FromColor(c));
    if (codec.SavePng(image, file.string())) return true;
    std::cerr << "art-ui: cannot write " << file.string() << "\n";
    return false;
}

bool Icon(engine::SdlImageCodec& codec, const std::vector<Layer>& layers, const fs::path& file)
{
    // The canvas is 64 px wide and Fill gets no box, so one unit of the shape is one pixel.
    Canvas canvas(64, 64);
    for (const Layer& layer : layers) canvas.Fill(layer.shape, layer.color);
    return Save(codec, canvas, file);
}

// The catalogue's type names: the data files of the folder, in name order.
std::vector<std::string> TypesIn(const fs::path& folder, bool& ok)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overloads a missing or unreadable folder ends the loop instead of
    // throwing, and is reported below.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".json" && it->path().stem() != "AttackMap")
            names.push_back(it->path().stem().string());
    // An empty folder counts as a failure too. ok is only ever cleared here, so an earlier failure
    // is not lost.
    if (error || names.empty()) {
        std::cerr << "art-ui: no catalogue data in " << folder.string() << "\n";
        ok = false;
    }
    // The order in which a directory lists its files is unspecified; sorting makes each run work
    // through them alike.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: art-ui <output folder> <assets folder>\n";
        return 2;
    }
    const fs::path out = fs::path(argv[1]) / "UI" / "Textures";
    const fs::path assets = argv[2];
    engine::SdlImageCodec codec;
    bool ok = true;

    Canvas atlas(256, 256);
    // Cell 6, for example, goes to column 2 of row 1, so its box starts at (128, 64).
    for (int cell = 0; cell < 16; ++cell)
        for (const Layer& layer : AtlasCell(cell))
            atlas.Fill(layer.shape, layer.color, (cell % 4) * 64, (cell / 4) * 64, 64);
    // Save stands before && ok on purpose: the other way round, one failure would short-circuit
    // and skip every later file. The same order is kept below.
    ok = Save(codec, atlas, out / "HudAtlas.png") && ok;
    Canvas header(128, 128);
    for (int cell = 0; cell < 4; ++cell)
        for (const Layer& layer : MapHeaderCell(cell))
            header.Fill(layer.shape, layer.color, (cell % 2) * 64, (cell / 2) * 64, 64);
    ok = Save(codec, header, out / "MapHeaderAtlas.png") && ok;
    Canvas store(192, 64);
    // The box size of 64 must be given here, as the default would take the whole width of 192 for
    // one cell.
    for (int cell = 0; cell < 3; ++cell)
        for (const Layer& layer : StoreCell(cell)) store.Fill(layer.shape, layer.color, cell * 64, 0, 64);
    ok = Save(codec, store, out / "StoreAtlas.png") && ok;
    Canvas army(128, 64);
    for (int cell = 0; cell < 2; ++cell)
        for (const Layer& layer : ArmyCell(cell)) army.Fill(layer.shape, layer.color, cell * 64, 0, 64);
    ok = Save(codec, army, out / "ArmyAtlas.png") && ok;

    // TypesIn runs once, before the first pass, and may clear ok; the icons for whatever names it
    // did return are still drawn.
    for (const std::string& type : TypesIn(assets / "DB" / "TroopDatas", ok))
        ok = Icon(codec, {{TroopGlyph(type), WHITE}}, out / "UnitIcons" / (type + ".png")) && ok;
    // The file keeps the formation's full name, so names that parse alike still get separate
    // icons.
    for (const std::string& type : TypesIn(assets / "DB" / "Formations", ok))
        ok = Icon(codec, {{FormationGlyph(ParseFormation(type)), WHITE}}, out / "FormationIcons" / (type + ".png")) &&
             ok;
    for (const std::string& type : TypesIn(assets / "DB" / "WarBase" / "Datas", ok))
        ok = Icon(codec, {{CommanderGlyph(type), WHITE}}, out / "WBIcons" / (type + ".png")) && ok;
    for (const std::string& type : TypesIn(assets / "DB" / "Magics", ok)) {
        std::vector<Layer> layers = MagicLayers(type);
        ok = Icon(codec, layers, out / "MagicIcons" / (type + ".png")) && ok;
        // Recolours the layers in place, so the coloured icon has to be saved before this.
        for (Layer& layer : layers) layer.color = Grey(layer.color);
        ok = Icon(codec, layers, out / "MagicIcons" / (type + "_DISABLE.png")) && ok;
    }
    // Belongs to no catalogue type, so it is drawn even when the data folders give nothing.
    ok = Icon(codec,
              {{Circle(32, 32, 28), {0.22f, 0.62f, 0.28f, 1}},
               {Union({Rect(28, 14, 36, 50), Rect(14, 28, 50, 36)}), WHITE}},
              out / "AddIcon.png") &&
         ok;
    // Any failure along the way gives 1, though the remaining files have still been attempted.
    return ok ? 0 : 1;
}
