#pragma once

#include <functional>

// Everything a battle shown on screen needs in place of the headless presentation, in one call:
// the components the templates name, the touch dispatcher, the camera, the scene openers with the
// restart passage, the battlefield drawing, the effects and materials, the HUD and the sound. The battle's
// outcome does not depend on any of it. leaveWithoutMap runs when a battle is left for the
// campaign map while that scene does not exist.
void InstallBattlePresentation(std::function<void()> leaveWithoutMap);
// Puts the headless presentation back.
void UninstallBattlePresentation();

// The battle scene's main camera, with its controller; call while the battle scene is built.
void CreateBattleCamera();
