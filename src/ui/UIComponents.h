#pragma once

// Registers the window components and their template-bound operations, once.
void RegisterUIComponents();
