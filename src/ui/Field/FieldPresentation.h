#pragma once

// The battlefield drawn: installs the real ground drawer, object templates and area highlights into
// the battle's presentation slots (headless runs keep their null ones), after registering the
// components the object templates use. Call once before a battle is set up; again replaces them.
void InstallFieldPresentation();

// The template types of the field ("MeshCtrl", "ObjLook"); part of the window kit's registration.
void RegisterFieldComponents();
