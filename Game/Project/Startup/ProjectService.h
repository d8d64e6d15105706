#pragma once
// The service "JorrProject" of the group "Game": what the game needs while
// it runs. Its start prepares the game data (fonts, atlas, icons, database
// registries, the project's post-processing) and begins loading the level
// list and the player-model list (with the game's fillers, on the loader
// thread); its stop ends both and lets go of the project and the game data.

void svcStartJorrProject(void);
void svcStopJorrProject(void);
