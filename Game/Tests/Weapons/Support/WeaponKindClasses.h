#pragma once
// The entity classes of the weapon kinds for test worlds, so that a player
// makes its weapons by index as in the game.

class CResourceFile;

// Registers the class of every weapon kind, and of the shooter the bullet
// weapons fire through, in the module under the ID the game gives it.
void twkRegisterKindClasses(CResourceFile *prfModule);
