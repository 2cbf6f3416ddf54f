#pragma once

// The engine's show-case scene, opened by `veldoran --demo`: a tiled ground plate, a tinted quad
// showing one cell of a texture, a vertex-coloured mesh, a particle burst and a live bar in the
// world; over them, through the UI camera, a label with colour markup in English and Chinese and a
// button that counts its clicks. Everything is made in code; no assets are needed.
class DemoScene {
public:
    static constexpr const char* kSceneName = "Demo";
    // Logged once the scene stands.
    static constexpr const char* kReadyLine = "Demo scene ready";

    DemoScene() = delete;

    // Builds the scene into the active scene (register it with SceneManager::RegisterScene).
    static void BuildScene();
};
