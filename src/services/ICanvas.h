#pragma once

// Marks the component at the root of a 2D interface. The interface's canvas component implements
// it; ComponentUtil::GetRoot stops its climb below an object that carries one.
class ICanvas {
public:
    virtual ~ICanvas() = default;

protected:
    ICanvas() = default;
    ICanvas(const ICanvas&) = default;
    ICanvas& operator=(const ICanvas&) = default;
};
