#pragma once
// The enumerations of the legged puppets: feet, poses, moving directions,
// fly types and ride sequences.

#include "Engine/Base/Types.h"

// Which foot a step event names.
enum StepFootType : INDEX {
  SFT_IGNORE = 0,
  SFT_LEFT_FOOT = 1,
  SFT_RIGHT_FOOT = 2,
};

// The body's pose.
enum EPuppetPose : INDEX {
  PP_INVALID = 0,
  PP_STAND = 1,
  PP_CROUCH = 2,
  PP_DIVE = 3,
  PP_SWIM = 4,
  PP_FLY = 5,
  PP_FALL = 6,
  PP_ROLL = 7,
  PP_KO = 8,
  PP_RIDDING = 9,
  PP_RIDDEN = 10,
};

// The direction of the last step's motion relative to the body.
enum EMovingDirection : INDEX {
  MD_INVALID = 0,
  MD_LEFT = 1,
  MD_FORWARD = 2,
  MD_RIGHT = 3,
  MD_BACKWARD = 4,
  MD_STOP = 5,
  MD_TURNLEFT = 6,
  MD_TURNRIGHT = 7,
  MD_UP = 8,
  MD_DOWN = 9,
};

// How a monster of the first episode flies and whom it attacks from there.
enum VQ1EnemyFlyType : INDEX {
  EFT_IGNORE = -1,
  EFT_GROUND_ONLY = 0,
  EFT_FLY_ONLY = 1,
  EFT_FLY_GROUND_GROUND = 2,
  EFT_FLY_GROUND_AIR = 3,
  EFT_FLY_AIR_GROUND = 4,
  EFT_FLY_AIR_AIR = 5,
};

// Whether a ride sequence enters or leaves the ride.
enum RideAndRiderSequence : INDEX {
  RRS_ENTERING = 0,
  RRS_EXITING = 1,
};
