/*
 * Converts directions and stored cursor values for the puzzle sessions and declares their
 * enumerations to the reflection system. The functions keep no state and give a defined result for
 * values outside the enumerations too.
 */
#include "Game/Moreland/SessionEnums.h"
#include "Engine/Reflection/Declare/Declare.h"

// Columns grow to the right and rows downwards, so on a board of 20 columns PAD_DOWN moves a
// cell's index by +20 and PAD_LEFT by -1.
SGridStep mlvGridStep(PlayerActionDirection ad) {
  switch (ad) {
  case PAD_LEFT: return {-1, 0};
  case PAD_RIGHT: return {+1, 0};
  case PAD_UP: return {0, -1};
  case PAD_DOWN: return {0, +1};
  default: return {0, 0};
  }
}

// The steps of a direction and its opposite add up to zero. PAD_NONE and unknown values come back
// unchanged.
PlayerActionDirection mlvOppositeDirection(PlayerActionDirection ad) {
  switch (ad) {
  case PAD_LEFT: return PAD_RIGHT;
  case PAD_RIGHT: return PAD_LEFT;
  case PAD_UP: return PAD_DOWN;
  case PAD_DOWN: return PAD_UP;
  default: return ad;
  }
}

EditCursorType mlvCursorType(INDEX iValue) {
  const INDEX ctTypes = ECT_EOF;
  // The remainder of a negative number is negative or zero in C++, hence the added count and the
  // second remainder: -1 gives -1 + 9 = 8, ECT_PLAYER_4, and 9 gives 0, ECT_NOTHING. ECT_EOF
  // serves as the count and is never returned.
  return EditCursorType(((iValue % ctTypes) + ctTypes) % ctTypes);
}

namespace {

constexpr SDeclEnumEntry _adeePlayerActionType[] = {
  {PAT_NOTHING, "PAT_NOTHING", "Nothing"}, {PAT_WALK, "PAT_WALK", "Walk"}, {PAT_PUSH, "PAT_PUSH", "Push"},
  {PAT_PULL, "PAT_PULL", "Pull"}, {PAT_MOVE_CURSOR, "PAT_MOVE_CURSOR", "Move cursor"},
  {PAT_EDIT_SET_ELEMENT, "PAT_EDIT_SET_ELEMENT", "Edit set element"},
};
constexpr SDeclEnumEntry _adeePlayerActionDirection[] = {
  {PAD_NONE, "PAD_NONE", "None"}, {PAD_LEFT, "PAD_LEFT", "Left"}, {PAD_RIGHT, "PAD_RIGHT", "Right"},
  {PAD_UP, "PAD_UP", "Up"}, {PAD_DOWN, "PAD_DOWN", "Down"},
};
// ECT_EOF has an entry as well, though mlvCursorType does not produce it.
constexpr SDeclEnumEntry _adeeEditCursorType[] = {
  {ECT_NOTHING, "ECT_NOTHING", "Nothing"}, {ECT_BRICK, "ECT_BRICK", "Brick"},
  {ECT_STORE_PLACE, "ECT_STORE_PLACE", "Store place"}, {ECT_PACKET, "ECT_PACKET", "Packet"},
  {ECT_STORED_PACKET, "ECT_STORED_PACKET", "Stored packet"}, {ECT_PLAYER_1, "ECT_PLAYER_1", "Player 1"},
  {ECT_PLAYER_2, "ECT_PLAYER_2", "Player 2"}, {ECT_PLAYER_3, "ECT_PLAYER_3", "Player 3"},
  {ECT_PLAYER_4, "ECT_PLAYER_4", "Player 4"}, {ECT_EOF, "ECT_EOF", "Invalid"},
};
// Declared with mdFlagSet below because the values are single bits that combine: left with drag is
// 1 + 16 = 17.
constexpr SDeclEnumEntry _adeeGameControls[] = {
  {GC_LEFT, "GC_LEFT", "Left"}, {GC_RIGHT, "GC_RIGHT", "Right"}, {GC_UP, "GC_UP", "Up"},
  {GC_DOWN, "GC_DOWN", "Down"}, {GC_DRAG, "GC_DRAG", "Drag"}, {GC_UNDO, "GC_UNDO", "Undo"},
  {GC_REDO, "GC_REDO", "Redo"}, {GC_EDITORMENU, "GC_EDITORMENU", "Editor menu"},
  {GC_SETEDITELEMENT, "GC_SETEDITELEMENT", "Set edit element"},
  {GC_PREVIOUSLEVEL, "GC_PREVIOUSLEVEL", "Previous level"}, {GC_NEXTLEVEL, "GC_NEXTLEVEL", "Next level"},
};

constexpr SDeclRecord _adrSessionEnums[] = {
  mdEnum<PlayerActionType>("PlayerActionType", _adeePlayerActionType),
  mdEnum<PlayerActionDirection>("PlayerActionDirection", _adeePlayerActionDirection),
  mdEnum<EditCursorType>("EditCursorType", _adeeEditCursorType),
  mdFlagSet<GameControls>("GameControls", _adeeGameControls),
};

}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Moreland/SessionEnums", _adrSessionEnums);
