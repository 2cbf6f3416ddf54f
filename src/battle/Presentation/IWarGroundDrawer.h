#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "battle/WarSystem/Interfaces/InterfaceSlot.h"

// Draws the battlefield's ground: the background plane, the ground and decoration quads of every
// cell after its terrain, and the surroundings. Purely visual: it draws from the engine's own random
// generator, never from the battle random stream.
class IWarGroundDrawer {
public:
    virtual ~IWarGroundDrawer() = default;

    // environmentItems holds the terrain number of every cell, [row][col].
    virtual void GenerateWarScene(int sceneRows, int sceneCols,
                                  const std::vector<std::vector<int>>& environmentItems) = 0;

    static std::shared_ptr<IWarGroundDrawer> Instance();
    static void Install(std::shared_ptr<IWarGroundDrawer> drawer);
};

// Draws nothing; counts the requests.
class NullWarGroundDrawer : public IWarGroundDrawer {
public:
    void GenerateWarScene(int sceneRows, int sceneCols, const std::vector<std::vector<int>>&) override
    {
        ++drawCount;
        lastRows = sceneRows;
        lastCols = sceneCols;
    }

    int drawCount = 0;
    int lastRows = 0;
    int lastCols = 0;
};

inline std::shared_ptr<IWarGroundDrawer> IWarGroundDrawer::Instance()
{
    return InterfaceSlot<IWarGroundDrawer, NullWarGroundDrawer>::Get();
}

inline void IWarGroundDrawer::Install(std::shared_ptr<IWarGroundDrawer> drawer)
{
    InterfaceSlot<IWarGroundDrawer, NullWarGroundDrawer>::Install(std::move(drawer));
}
