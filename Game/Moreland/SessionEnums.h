#pragma once
// The values a puzzle session's players and actions are made of: what an
// action does and where, what the editor's cursor sets, and the control bits
// read from a player's controller.

#include "Engine/Base/Types.h"

enum PlayerActionType : INDEX {
  PAT_NOTHING = 0,
  PAT_WALK = 1,
  PAT_PUSH = 2,
  PAT_PULL = 3,
  PAT_MOVE_CURSOR = 4,
  PAT_EDIT_SET_ELEMENT = 5,
};

enum PlayerActionDirection : INDEX {
  PAD_NONE = 0,
  PAD_LEFT = 1,
  PAD_RIGHT = 2,
  PAD_UP = 3,
  PAD_DOWN = 4,
};

enum EditCursorType : INDEX {
  ECT_NOTHING = 0,
  ECT_BRICK = 1,
  ECT_STORE_PLACE = 2,
  ECT_PACKET = 3,
  ECT_STORED_PACKET = 4,
  ECT_PLAYER_1 = 5,
  ECT_PLAYER_2 = 6,
  ECT_PLAYER_3 = 7,
  ECT_PLAYER_4 = 8,
  ECT_EOF = 9,
};

enum GameControls : ULONG {
  GC_LEFT = 1,
  GC_RIGHT = 2,
  GC_UP = 4,
  GC_DOWN = 8,
  GC_DRAG = 16,
  GC_UNDO = 32,
  GC_REDO = 64,
  GC_EDITORMENU = 128,
  GC_SETEDITELEMENT = 256,
  GC_PREVIOUSLEVEL = 512,
  GC_NEXTLEVEL = 1024,
};

// One grid step of a direction (up is towards row 0); none for PAD_NONE and
// values outside the enumeration.
struct SGridStep {
  INDEX gs_iDX;
  INDEX gs_iDY;
};
SGridStep mlvGridStep(PlayerActionDirection ad);
PlayerActionDirection mlvOppositeDirection(PlayerActionDirection ad);
// Any stored value as one of the nine cursor types.
EditCursorType mlvCursorType(INDEX iValue);
