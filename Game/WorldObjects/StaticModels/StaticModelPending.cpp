// Scaffolding: bodies still to be written, by the file that will hold them.
// Each section moves into its file as that file is written.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

