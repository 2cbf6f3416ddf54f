/*
 * Builds the JSON scene for a benchmark battle from a few sizes and two lists of troop blocks. A
 * caller fills in the plain fields and then calls Record, which reads them without changing them
 * and returns a new document each time. Nothing is validated, so the caller must choose sizes and
 * columns that fit the field.
 */
#pragma once

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

// The scene record of an open battlefield that benchmarks crowd with troops: rows x cols of plain
// ground with nothing banned, the commanders on the outer columns of the middle row, and each side's
// starting troops as blocks of one type, blockRows high and five columns deep, about the middle row.
struct OpenFieldScene {
    // The type text is not owned and must stay alive until Record has copied it into the JSON;
    // string literals do. A block starting at column 6 covers columns 6 to 10.
    struct Block {
        const char* type;
        int startCol;
    };

    int rows = 0;
    int cols = 0;
    int blockRows = 0;
    // Given to both sides alike.
    int startCommandPoints = 0;
    int maxTroops = 0;
    std::vector<Block> player;
    std::vector<Block> opponent;

    nlohmann::ordered_json Record() const
    {
        using Json = nlohmann::ordered_json;
        // Centres the blocks: 24 rows with blocks 20 high give top 2, so they fill rows 2 to 21.
        // An odd remainder leaves the extra row below. blockRows must not exceed rows, or top can
        // turn negative.
        const int top = (rows - blockRows) / 2;
        const auto blocks = [&](const std::vector<Block>& side) {
            Json list = Json::array();
            for (const Block& block : side) {
                Json map = Json::array();
                // One row of five ones per block row, so a block 20 high holds 100 cells.
                for (int r = 0; r < blockRows; ++r) map.push_back(Json(std::vector<int>(kBlockCols, 1)));
                list.push_back(
                    Json{{"type", block.type}, {"startRow", top}, {"startCol", block.startCol}, {"map", map}});
            }
            return list;
        };
        Json scene;
        scene["warType"] = "NORMAL";
        scene["warValue"] = 0;
        scene["reinforce"] = 1;
        scene["maxTroops"] = maxTroops;
        Json background;
        background["rows"] = rows;
        background["cols"] = cols;
        background["sRectHeight"] = 3;
        background["sRectWidth"] = 4;
        background["OAreaRows"] = 3;
        background["OAreaCols"] = 4;
        // A full rows x cols grid of zeros; its dimensions have to agree with the rows and cols
        // written above.
        background["environmentItems"] = Json(std::vector<std::vector<int>>(
            static_cast<std::size_t>(rows), std::vector<int>(static_cast<std::size_t>(cols), 0)));
        // The empty lists are spelled Json::array() because a default-made Json value would be
        // written as null.
        background["bannedRules"] = {
            {"ir", Json::array()}, {"ic", Json::array()}, {"or", Json::array()}, {"oc", Json::array()}};
        scene["background"] = background;
        scene["stageInfos"] = {
            {"aiWB", "WB_ARMS"}, {"s1", "V_IN_DAYS"}, {"s1v", "200"}, {"s2", "CASUALTIES"}, {"s2v", "30"}};
        scene["pointsInfos"] = {{"playerStartCommandPoint", startCommandPoints},
                                {"opponentStartCommandPoint", startCommandPoints}};
        scene["troops"]["player"] = blocks(player);
        scene["troops"]["opponent"] = blocks(opponent);
        scene["formations"] = {{"player", Json::array()}, {"opponent", Json::array()}};
        // Each side gets a list holding one [row, column] pair: on a 24 x 48 field [[12,0]] and
        // [[12,47]]. The separate column values repeat those columns, so the two must change
        // together.
        scene["wbPosInfos"] = {{"playerPosList", Json::array({Json::array({rows / 2, 0})})},
                               {"opponentPosList", Json::array({Json::array({rows / 2, cols - 1})})},
                               {"playerCol", 0},
                               {"opponentCol", cols - 1}};
        scene["terrainList"] = Json::array({0});
        return scene;
    }

private:
    // The block width is fixed here, so blocks set side by side need start columns five apart,
    // such as 6, 11 and 16; closer ones would overlap.
    static constexpr std::size_t kBlockCols = 5;
};
