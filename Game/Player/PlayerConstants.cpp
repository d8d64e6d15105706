// Made before main even while no other unit includes the header.
#include "Game/Player/PlayerConstants.h"

QuatVect plr_qvStartPlacement(Quaternion(0.0f, 0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
