#pragma once
// The models the grid puzzle's sessions load by name: the players' figure,
// the editors' cursor and the icons it shows for what it sets, each a file
// of its own written below the content root.

#include "Engine/Base/Types.h"

class CResourceFile;

INDEX smpGetMorelandModelCount(void);
// The file of the i-th model under its content name.
CResourceFile *smpNewMorelandModelFile(INDEX iModel);
