#pragma once
// The game's collision categories and their relations, registered once at
// the project's start-up, before any world or hull names them.

void prjRegisterCollisionCategories(void);
