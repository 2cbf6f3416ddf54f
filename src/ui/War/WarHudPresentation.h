#pragma once

// Puts the battle HUD, its buttons, its messages and the window registry behind the battle's
// presentation interfaces (IWarWindows, IWarHud, IWarMessages, IPlayerItemHud); the army selection,
// the quick tips, the "get more magic items" window and the order sound stay headless until their
// windows land. The app makes this one call; tests may undo it.
void InstallWarHudPresentation();
// The headless implementations again.
void UninstallWarHudPresentation();
