#pragma once

namespace engine {

// The four bone influences of a skinned vertex: bone indexes into the bone and bind-pose lists, and
// their weights.
struct BoneWeight {
    int boneIndex0 = 0;
    int boneIndex1 = 0;
    int boneIndex2 = 0;
    int boneIndex3 = 0;
    float weight0 = 0.0f;
    float weight1 = 0.0f;
    float weight2 = 0.0f;
    float weight3 = 0.0f;
};

}  // namespace engine
