#pragma once
// The help pages' pictures of the sample content, painted by the writer:
// one small scene a page column (a sight on a foe, ammunition, a dodged
// shot, health and armour, a fallen hero, a lever, a hidden door, the
// assistant's word, a score star, rising difficulty) in the menus' greens
// over a dark sky, the same on every run. Each is a file of its own at the
// name the help pages load.

#include "Engine/Base/Types.h"

class CStaticTexture;

#define SMP_HELP_PICTURE_COUNT 10
#define SMP_HELP_PICTURE_WIDTH 128
#define SMP_HELP_PICTURE_HEIGHT 64

// The file of picture i (0 to 9), as the help pages name it.
const char *smpGetHelpPictureFile(INDEX iPicture);
// A new opaque texture of picture i, held by no file yet; null for another
// index.
CStaticTexture *smpNewHelpPicture(INDEX iPicture);
