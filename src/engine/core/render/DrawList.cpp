/*
 * Turns meshes and loose triangles into batches of pixel-space vertices for one camera. Begin
 * fixes the projection and empties the lists; without it, added draws are ignored. Both kinds of
 * draw end in AddWorld, which projects the vertices, copies them straight through or cuts them by
 * texture coordinate, and records an item with its ranges in the shared vertex and index lists.
 * Finish sorts the items, copies their data into the sorted buffers and joins neighbours with
 * equal state. The batches point into those buffers, so they hold only until the next Begin or
 * Finish.
 */
#include "engine/core/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/render/Camera.h"
#include "engine/core/render/Mesh.h"
#include "engine/core/render/Texture.h"

namespace engine {

namespace {

// Room to spare over the most a buffer has held, so a scene that draws a little more (a volley, a
// new effect) grows none in the middle of a battle.
template <class Buffer>
void Spare(Buffer& buffer, std::size_t size)
{
    // For a size of 100, a capacity below 150 grows to 200; from 150 up nothing is allocated.
    if (buffer.capacity() < size + size / 2) buffer.reserve(size * 2);
}

// Each cut adds at most one corner to a convex polygon, so a triangle after the five cuts of
// AddClippedTriangle (one for the material, two per axis for a tile) has at most 8.
constexpr int kMaxPolygon = 12;

bool IsWhite(Color c)
{
    return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f;
}

// NaN becomes 0, so a broken coordinate cannot reach the device.
float Clamp01(float value)
{
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

// Beyond this many pixels off the target, geometry is taken for broken data: SDL's rasteriser works
// in fixed point and must not see it.
constexpr float kMaxPixelCoordinate = 1.0e6f;

std::uint8_t MultiplyByte(std::uint8_t channel, float factor)
{
    const float scaled = static_cast<float>(channel) * factor;
    return scaled <= 0.0f ? 0 : (scaled >= 255.0f ? 255 : static_cast<std::uint8_t>(scaled + 0.5f));
}

// Axis 0 is u and anything else v, so one clipping routine serves both directions.
template <class V>
float Axis(const V& vertex, int axis)
{
    return axis == 0 ? vertex.u : vertex.v;
}

// Keeps the part of the polygon where the texture coordinate on axis is >= bound (keepAbove) or
// <= bound; answers the new vertex count.
template <class V>
int ClipPolygon(const V* in, int count, V* out, int axis, float bound, bool keepAbove)
{
    int written = 0;
    for (int i = 0; i < count; ++i) {
        const V& a = in[i];
        const V& b = in[(i + 1) % count];
        // Signed distances to the bound, positive on the kept side whichever side that is, so the
        // rest needs no case for the direction.
        const float da = keepAbove ? Axis(a, axis) - bound : bound - Axis(a, axis);
        const float db = keepAbove ? Axis(b, axis) - bound : bound - Axis(b, axis);
        const bool aIn = da >= 0.0f;
        const bool bIn = db >= 0.0f;
        // Walks the edges in order: a kept corner is copied, and an edge that crosses the bound
        // adds the crossing point. The corner order survives, which the triangle fan in
        // EmitPolygon needs. The out buffer must not be the in buffer, as corners are still read
        // after others are written.
        if (aIn && written < kMaxPolygon) out[written++] = a;
        if (aIn != bIn && written < kMaxPolygon) {
            // Exactly one end is inside, so da and db differ and the division is defined. With
            // bound 1, keeping below, u from 0.5 to 1.5 gives da = 0.5, db = -0.5 and t = 0.5.
            const float t = da / (da - db);
            V mid;
            mid.x = a.x + (b.x - a.x) * t;
            mid.y = a.y + (b.y - a.y) * t;
            mid.u = a.u + (b.u - a.u) * t;
            mid.v = a.v + (b.v - a.v) * t;
            mid.r = a.r + (b.r - a.r) * t;
            mid.g = a.g + (b.g - a.g) * t;
            mid.b = a.b + (b.b - a.b) * t;
            mid.a = a.a + (b.a - a.a) * t;
            // Set exactly, because interpolation may miss the bound by a rounding error and leave
            // the corner just outside its tile.
            if (axis == 0) {
                mid.u = bound;
            } else {
                mid.v = bound;
            }
            out[written++] = mid;
        }
    }
    return written;
}

}  // namespace

DrawList::DrawList()
{
    // Starting room only; the buffers still grow when a scene needs more, and Finish then adds
    // spare capacity.
    mItems.reserve(kRoomItems);
    mOrder.reserve(kRoomItems);
    mVertices.reserve(kRoomVertices);
    mSortedVertices.reserve(kRoomVertices);
    // Quads: three indices for every two vertices.
    mIndices.reserve(kRoomVertices * 3 / 2);
    mSortedIndices.reserve(kRoomVertices * 3 / 2);
    mBatches.reserve(kRoomBatches);
    mScratch.reserve(kRoomCorners);
    mClipScratch.reserve(kRoomCorners);
}

void DrawList::Begin(const Camera& camera, int targetWidth, int targetHeight, bool deviceWrapsUv)
{
    mCamera = &camera;
    mWidth = std::max(1, targetWidth);
    mHeight = std::max(1, targetHeight);
    mDeviceWraps = deviceWrapsUv;
    // Taken once here, so moving the camera between Begin and Finish does not affect this list.
    mWorldToCamera = camera.worldToCameraMatrix();

    const Rect area = camera.rect();
    const float areaX = area.x * static_cast<float>(mWidth);
    const float areaY = area.y * static_cast<float>(mHeight);
    const float areaW = area.width * static_cast<float>(mWidth);
    const float areaH = area.height * static_cast<float>(mHeight);
    const float size = camera.orthographicSize();
    const float aspect = camera.aspect();
    // Pixels per world unit. A full rect on a 1000 × 500 target with size 5 and aspect 2 gives
    // 1000 / 20 = 50 across and -500 / 10 = -50 down.
    mScaleX = areaW / (2.0f * size * aspect);
    mOffsetX = areaX + 0.5f * areaW;
    // Targets count rows from the top.
    mScaleY = -areaH / (2.0f * size);
    // The camera's rect counts from the bottom, so its centre is flipped as well. In the same
    // example the offset is 250, and a point 5 units above the axis lands on row 5 × -50 + 250 =
    // 0, the top.
    mOffsetY = static_cast<float>(mHeight) - (areaY + 0.5f * areaH);

    // Clearing keeps the capacity, so later frames reuse the memory.
    mItems.clear();
    mVertices.clear();
    mIndices.clear();
    mBatches.clear();
}

DrawList::Params DrawList::ParamsOf(const Material& material, const DrawOptions& options) const
{
    const Material::DrawParams drawn = material.drawParams();
    Params params;
    params.texture = drawn.texture;
    params.blend = drawn.blend;
    params.tint = drawn.tint * options.tint;
    // Lets AddWorld skip the colour multiplication for a plain white tint.
    params.tinted = !IsWhite(params.tint);
    params.uvScale = drawn.uvScale;
    params.uvOffset = drawn.uvOffset;
    params.hasRange = drawn.hasRange;
    params.range = drawn.range;
    params.repeat = drawn.texture != nullptr && drawn.texture->wrapMode() == TextureWrapMode::Repeat;
    if (drawn.factor > 0.0f) {
        params.cut = true;
        // The cut keeps u up to this bound: a factor of 0.25 keeps u <= 0.75. It applies to u
        // after uvScale and uvOffset, before the range mapping.
        params.uMax = 1.0f - drawn.factor;
    }
    return params;
}

void DrawList::AddMesh(const Mesh& mesh, const Matrix4x4& localToWorld, const Material& material,
                       const DrawOptions& options)
{
    if (mCamera == nullptr || !mesh.valid() || mesh.triangles().empty()) return;
    const auto& positions = mesh.vertices();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors32();
    // Optional streams count only when they match the positions one to one; otherwise every vertex
    // gets uv zero or white, and no index can run past a shorter list.
    const bool hasUv = uv.size() == positions.size();
    const bool hasColors = colors.size() == positions.size();
    mScratch.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        WorldVertex& out = mScratch[i];
        out.position = localToWorld.MultiplyPoint3x4(positions[i]);
        out.uv = hasUv ? uv[i] : Vector2::zero();
        out.color = hasColors ? colors[i] : Color32::white();
    }
    // mScratch may be handed on because AddWorld works in mClipScratch, a separate buffer.
    AddWorld(mScratch.data(), static_cast<int>(mScratch.size()), mesh.triangles().data(),
             static_cast<int>(mesh.triangles().size()), ParamsOf(material, options), options);
}

void DrawList::AddTriangles(const WorldVertex* vertices, int vertexCount, const int* indices, int indexCount,
                            const Material& material, const DrawOptions& options)
{
    AddWorld(vertices, vertexCount, indices, indexCount, ParamsOf(material, options), options);
}

void DrawList::AddTriangles(const WorldVertex* vertices, int vertexCount, const int* indices, int indexCount,
                            const Texture* texture, BlendMode blend, const DrawOptions& options)
{
    // Without a material, only texture, blend, tint and wrapping are set; the other parameters
    // keep their defaults.
    Params params;
    params.texture = texture;
    params.blend = blend;
    params.tint = options.tint;
    params.tinted = !IsWhite(params.tint);
    params.repeat = texture != nullptr && texture->wrapMode() == TextureWrapMode::Repeat;
    AddWorld(vertices, vertexCount, indices, indexCount, params, options);
}

RenderVertex DrawList::Finalise(float x, float y, float u, float v, Color32 color, const Params& params) const
{
    // Coordinates may stay outside 0..1 only where the device itself repeats the texture;
    // elsewhere they are held to the edge.
    if (!mDeviceWraps || !params.repeat) {
        u = Clamp01(u);
        v = Clamp01(v);
    }
    // Maps 0..1 into a part of the texture: with range.x = 0.5 and range.z = 0.25, u = 1 becomes
    // 0.75. This must follow the clamp, which would otherwise let u leave the part, and precede
    // the flip of v, since the range counts from the bottom too.
    if (params.hasRange) {
        u = params.range.x + u * params.range.z;
        v = params.range.y + v * params.range.w;
    }
    RenderVertex out;
    out.x = x;
    out.y = y;
    out.color = color;
    // Texture coordinates count from the bottom, device rows from the top.
    out.u = mDeviceWraps ? u : Clamp01(u);
    out.v = mDeviceWraps ? 1.0f - v : Clamp01(1.0f - v);
    return out;
}

// Every check that rejects the whole draw returns before anything is appended to the vertex and
// index lists, so a refused draw leaves no trace.
void DrawList::AddWorld(const WorldVertex* vertices, int vertexCount, const int* indices, int indexCount,
                        const Params& params, const DrawOptions& options)
{
    if (mCamera == nullptr || vertices == nullptr || indices == nullptr || vertexCount <= 0 || indexCount < 3) return;
    // Drops a trailing incomplete triangle: 7 indices count as 6. All loops below can then step by
    // three.
    indexCount -= indexCount % 3;
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            Log::Warning("DrawList: a triangle index lies outside the " + std::to_string(vertexCount) +
                         " vertices; the draw is skipped");
            return;
        }
    }

    Item item;
    item.sortingOrder = options.sortingOrder;
    // The place in adding order, used by Finish to settle ties.
    item.sequence = static_cast<std::uint32_t>(mItems.size());
    item.texture = params.texture;
    item.blend = params.blend;
    item.clipped = options.clipped;
    // The clip is worked out before the vertices, so a draw clipped away entirely costs no
    // projection.
    if (options.clipped) {
        item.clip = ClipToTarget(options.worldClip);
        if (item.clip.empty()) return;
    }
    item.firstVertex = static_cast<int>(mVertices.size());
    item.firstIndex = static_cast<int>(mIndices.size());

    // Target positions and base texture coordinates first: they decide the path.
    mClipScratch.resize(static_cast<std::size_t>(vertexCount));
    float depthSum = 0.0f;
    // Whether any vertex lies outside 0..1, which decides below if a repeating texture has to be
    // cut into tiles.
    bool outside01 = false;
    float minX = 1e30f;
    float minY = 1e30f;
    float maxX = -1e30f;
    float maxY = -1e30f;
    for (int i = 0; i < vertexCount; ++i) {
        const WorldVertex& in = vertices[i];
        const Vector3 local = mWorldToCamera.MultiplyPoint3x4(in.position);
        ClipVertex& out = mClipScratch[static_cast<std::size_t>(i)];
        out.x = local.x * mScaleX + mOffsetX;
        out.y = local.y * mScaleY + mOffsetY;
        out.u = in.uv.x * params.uvScale.x + params.uvOffset.x;
        out.v = in.uv.y * params.uvScale.y + params.uvOffset.y;
        depthSum += local.z;
        // Written as a negated "less than" because every comparison with NaN is false: NaN fails
        // the test and is rejected together with infinite and far-off values.
        if (!(std::abs(out.x) < kMaxPixelCoordinate) || !(std::abs(out.y) < kMaxPixelCoordinate) ||
            !std::isfinite(local.z)) {
            if (!mBadCoordinatesLogged) {
                mBadCoordinatesLogged = true;
                Log::Warning(
                    "DrawList: a draw has vertices that are not finite or lie millions of pixels away; it is skipped");
            }
            return;
        }
        outside01 = outside01 || out.u < 0.0f || out.u > 1.0f || out.v < 0.0f || out.v > 1.0f;
        minX = std::min(minX, out.x);
        minY = std::min(minY, out.y);
        maxX = std::max(maxX, out.x);
        maxY = std::max(maxY, out.y);
    }
    // Wholly off the target: nothing to draw.
    if (maxX < 0.0f || maxY < 0.0f || minX > static_cast<float>(mWidth) || minY > static_cast<float>(mHeight)) return;
    // NaN stands for "no depth given": the mean camera-space z of the vertices is used, so the
    // whole draw sorts at one depth.
    item.depth = std::isnan(options.depth) ? depthSum / static_cast<float>(vertexCount) : options.depth;

    // Cutting is slower, so it is used only when the material cuts the texture or a repeat crosses
    // 0..1 on a device that cannot wrap. Other draws keep their vertices and indices as they came.
    const bool split = params.cut || (params.repeat && !mDeviceWraps && outside01);
    if (!split) {
        for (int i = 0; i < vertexCount; ++i) {
            const ClipVertex& p = mClipScratch[static_cast<std::size_t>(i)];
            Color32 color = vertices[i].color;
            if (params.tinted) {
                color = {MultiplyByte(color.r, params.tint.r), MultiplyByte(color.g, params.tint.g),
                         MultiplyByte(color.b, params.tint.b), MultiplyByte(color.a, params.tint.a)};
            }
            mVertices.push_back(Finalise(p.x, p.y, p.u, p.v, color, params));
        }
        // Stored as given, counted from the item's own first vertex; Finish shifts them to the
        // batch.
        mIndices.insert(mIndices.end(), indices, indices + indexCount);
    } else {
        for (int i = 0; i < vertexCount; ++i) {
            ClipVertex& p = mClipScratch[static_cast<std::size_t>(i)];
            const Color32 c = vertices[i].color;
            // Colours become floats with the tint already applied, so cuts can interpolate them;
            // they turn back into bytes only in EmitPolygon.
            p.r = c.r / 255.0f * params.tint.r;
            p.g = c.g / 255.0f * params.tint.g;
            p.b = c.b / 255.0f * params.tint.b;
            p.a = c.a / 255.0f * params.tint.a;
        }
        for (int t = 0; t < indexCount; t += 3) {
            const ClipVertex corners[3] = {mClipScratch[static_cast<std::size_t>(indices[t])],
                                           mClipScratch[static_cast<std::size_t>(indices[t + 1])],
                                           mClipScratch[static_cast<std::size_t>(indices[t + 2])]};
            AddClippedTriangle(corners, params);
        }
        // Indices of the slow path are absolute so far; make them relative to the item as the fast path's are.
        for (std::size_t i = static_cast<std::size_t>(item.firstIndex); i < mIndices.size(); ++i)
            mIndices[i] -= item.firstVertex;
    }
    item.vertexCount = static_cast<int>(mVertices.size()) - item.firstVertex;
    item.indexCount = static_cast<int>(mIndices.size()) - item.firstIndex;
    // Cutting may leave no triangle at all. Such a draw records no item, and the vertex list goes
    // back to its earlier length.
    if (item.indexCount == 0) {
        mVertices.resize(static_cast<std::size_t>(item.firstVertex));
        return;
    }
    mItems.push_back(item);
}

// Applies the material's cut first and then, where the device cannot wrap, splits the rest along
// whole texture repeats, so that each piece can be drawn with coordinates in 0..1.
void DrawList::AddClippedTriangle(const ClipVertex (&corners)[3], const Params& params)
{
    ClipVertex polygon[kMaxPolygon] = {corners[0], corners[1], corners[2]};
    ClipVertex scratch[kMaxPolygon];
    int count = 3;
    if (params.cut) {
        count = ClipPolygon(polygon, count, scratch, 0, params.uMax, false);
        std::copy(scratch, scratch + count, polygon);
        if (count < 3) return;
    }
    // No tiling needed: the coordinates go out unshifted, and Finalise clamps them or leaves the
    // wrapping to the device.
    if (!params.repeat || mDeviceWraps) {
        EmitPolygon(polygon, count, 0.0f, 0.0f, params);
        return;
    }
    float uMin = polygon[0].u;
    float uMax = polygon[0].u;
    float vMin = polygon[0].v;
    float vMax = polygon[0].v;
    for (int i = 1; i < count; ++i) {
        uMin = std::min(uMin, polygon[i].u);
        uMax = std::max(uMax, polygon[i].u);
        vMin = std::min(vMin, polygon[i].v);
        vMax = std::max(vMax, polygon[i].v);
    }
    if (!std::isfinite(uMin) || !std::isfinite(uMax) || !std::isfinite(vMin) || !std::isfinite(vMax)) return;
    const double firstU = std::floor(static_cast<double>(uMin));
    const double firstV = std::floor(static_cast<double>(vMin));
    // Counts the tiles touched: u from -0.25 to 1.5 has floor -1 and ceiling 2, hence 3 columns.
    // When all corners share a whole number such as 1, the difference is 0, and the minimum of 1
    // still visits one tile.
    const double columns = std::max(1.0, std::ceil(static_cast<double>(uMax)) - firstU);
    const double rows = std::max(1.0, std::ceil(static_cast<double>(vMax)) - firstV);
    // Compared as doubles before the conversion to int, so huge coordinates cannot overflow the
    // loop bounds. Only this triangle is dropped; the rest of the draw goes on.
    if (columns * rows > kMaxRepeatsPerTriangle) {
        if (!mTooManyRepeatsLogged) {
            mTooManyRepeatsLogged = true;
            Log::Warning("DrawList: a triangle repeats its texture more than " +
                         std::to_string(kMaxRepeatsPerTriangle) + " times; it is not drawn");
        }
        return;
    }
    // Two buffers take turns. Once b holds the column's strip, a is free for the row cuts, while b
    // must stay untouched until the last row has read it.
    ClipVertex a[kMaxPolygon];
    ClipVertex b[kMaxPolygon];
    for (int column = 0; column < static_cast<int>(columns); ++column) {
        const float u0 = static_cast<float>(firstU + column);
        int n = ClipPolygon(polygon, count, a, 0, u0, true);
        if (n < 3) continue;
        n = ClipPolygon(a, n, b, 0, u0 + 1.0f, false);
        if (n < 3) continue;
        for (int row = 0; row < static_cast<int>(rows); ++row) {
            const float v0 = static_cast<float>(firstV + row);
            int m = ClipPolygon(b, n, a, 1, v0, true);
            if (m < 3) continue;
            ClipVertex tile[kMaxPolygon];
            m = ClipPolygon(a, m, tile, 1, v0 + 1.0f, false);
            if (m < 3) continue;
            // The tile's corner is the shift, which brings the piece back to 0..1: u from 2.0 to
            // 2.5 in column 2 becomes 0.0 to 0.5.
            EmitPolygon(tile, m, u0, v0, params);
        }
    }
}

void DrawList::EmitPolygon(const ClipVertex* polygon, int count, float shiftU, float shiftV, const Params& params)
{
    // A cut through a corner repeats that corner; drop the repeats so no empty triangles come out.
    ClipVertex unique[kMaxPolygon];
    int kept = 0;
    // Position and texture coordinates must both agree, as corners at one place with different
    // coordinates are not repeats.
    const auto same = [](const ClipVertex& a, const ClipVertex& b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.u - b.u) < 1e-6f &&
               std::abs(a.v - b.v) < 1e-6f;
    };
    for (int i = 0; i < count; ++i) {
        if (kept > 0 && same(unique[kept - 1], polygon[i])) continue;
        unique[kept++] = polygon[i];
    }
    while (kept > 1 && same(unique[kept - 1], unique[0])) --kept;
    // Fewer than three distinct corners enclose nothing.
    if (kept < 3) return;
    polygon = unique;
    count = kept;
    // Cuts along an edge leave slivers without area; they would only cost time.
    float twiceArea = 0.0f;
    for (int i = 0; i < count; ++i) {
        const ClipVertex& a = polygon[i];
        const ClipVertex& b = polygon[(i + 1) % count];
        // The shoelace sum gives twice the signed area; the test below takes its absolute value,
        // so triangles of either winding are kept.
        twiceArea += a.x * b.y - b.x * a.y;
    }
    if (std::abs(twiceArea) < 1e-3f) return;
    const int first = static_cast<int>(mVertices.size());
    for (int i = 0; i < count; ++i) {
        const ClipVertex& p = polygon[i];
        const Color32 color(Color32::ToByte(p.r), Color32::ToByte(p.g), Color32::ToByte(p.b), Color32::ToByte(p.a));
        mVertices.push_back(Finalise(p.x, p.y, p.u - shiftU, p.v - shiftV, color, params));
    }
    // A fan around the first corner, valid because cutting a triangle leaves a convex polygon.
    // Four corners give (0, 1, 2) and (0, 2, 3). These indices are absolute; AddWorld makes them
    // relative once all triangles are done.
    for (int i = 1; i + 1 < count; ++i) {
        mIndices.push_back(first);
        mIndices.push_back(first + i);
        mIndices.push_back(first + i + 1);
    }
}

RectInt DrawList::ClipToTarget(const Rect& worldClip) const
{
    const Vector3 corners[2] = {mWorldToCamera.MultiplyPoint3x4(Vector3(worldClip.xMin(), worldClip.yMin(), 0.0f)),
                                mWorldToCamera.MultiplyPoint3x4(Vector3(worldClip.xMax(), worldClip.yMax(), 0.0f))};
    float x0 = corners[0].x * mScaleX + mOffsetX;
    float x1 = corners[1].x * mScaleX + mOffsetX;
    float y0 = corners[0].y * mScaleY + mOffsetY;
    float y1 = corners[1].y * mScaleY + mOffsetY;
    // The vertical scale is negative, so the lower world edge has the larger row; swapping puts
    // the smaller value first.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    // Rounds outwards so partly covered pixels stay in: 10.2 to 20.1 becomes 10 to 21, a width of
    // 11. Clamping to the target first keeps the casts in range and makes a clip wholly outside
    // come out empty.
    const int left = static_cast<int>(std::floor(std::clamp(x0, 0.0f, static_cast<float>(mWidth))));
    const int top = static_cast<int>(std::floor(std::clamp(y0, 0.0f, static_cast<float>(mHeight))));
    const int right = static_cast<int>(std::ceil(std::clamp(x1, 0.0f, static_cast<float>(mWidth))));
    const int bottom = static_cast<int>(std::ceil(std::clamp(y1, 0.0f, static_cast<float>(mHeight))));
    return {left, top, right - left, bottom - top};
}

void DrawList::Finish()
{
    mOrder.resize(mItems.size());
    std::iota(mOrder.begin(), mOrder.end(), 0u);
    // Indices are sorted instead of the items, which are larger. The sequence differs for every
    // item, so no two compare equal and the result is the same each time although std::sort is not
    // stable.
    std::sort(mOrder.begin(), mOrder.end(), [this](std::uint32_t left, std::uint32_t right) {
        const Item& a = mItems[left];
        const Item& b = mItems[right];
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first
        return a.sequence < b.sequence;
    });

    // Sized up front: batches point into these buffers.
    Spare(mSortedVertices, mVertices.size());
    Spare(mSortedIndices, mIndices.size());
    mSortedVertices.resize(mVertices.size());
    mSortedIndices.resize(mIndices.size());
    // Batches are rebuilt from the items alone.
    mBatches.clear();
    int vertexOut = 0;
    int indexOut = 0;
    int batchFirstVertex = 0;
    for (const std::uint32_t index : mOrder) {
        const Item& item = mItems[index];
        // Only the last batch is considered, since joining an earlier one would change the drawing
        // order: textures A, B, A make three batches. Clip rectangles matter only when clipping is
        // on.
        const bool joins = !mBatches.empty() && mBatches.back().texture == item.texture &&
                           mBatches.back().blend == item.blend && mBatches.back().clipped == item.clipped &&
                           (!item.clipped || mBatches.back().clip == item.clip);
        if (!joins) {
            DrawBatch batch;
            batch.texture = item.texture;
            batch.blend = item.blend;
            batch.clipped = item.clipped;
            batch.clip = item.clip;
            batch.vertices = mSortedVertices.data() + vertexOut;
            batch.indices = mSortedIndices.data() + indexOut;
            mBatches.push_back(batch);
            batchFirstVertex = vertexOut;
        }
        std::copy_n(mVertices.begin() + item.firstVertex, item.vertexCount, mSortedVertices.begin() + vertexOut);
        // Indices count from the batch's first vertex, not from the buffer's. If a 4-vertex item
        // opens a batch, the next item is shifted by 4, and its 0, 1, 2 become 4, 5, 6.
        const int shift = vertexOut - batchFirstVertex;
        for (int i = 0; i < item.indexCount; ++i) {
            mSortedIndices[static_cast<std::size_t>(indexOut + i)] =
                mIndices[static_cast<std::size_t>(item.firstIndex + i)] + shift;
        }
        vertexOut += item.vertexCount;
        indexOut += item.indexCount;
        mBatches.back().vertexCount += item.vertexCount;
        mBatches.back().indexCount += item.indexCount;
    }
    // Spare room for the next frame. The sorted vertex and index buffers are left out here because
    // growing them now would move the data the batches point to; they got their room before the
    // copy.
    Spare(mVertices, mVertices.size());
    Spare(mItems, mItems.size());
    Spare(mIndices, mIndices.size());
    Spare(mOrder, mOrder.size());
    Spare(mBatches, mBatches.size());
}

}  // namespace engine
