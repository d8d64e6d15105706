#pragma once
// The game's collision categories and their relations, declared in a fixed
// order at the project's start-up, before any world or hull names them;
// once a run (later calls change nothing).

void prjRegisterCollisionCategories(void);
