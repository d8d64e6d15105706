#pragma once
// The relics that key items stand for and door controllers wait for. Value
// 11 is left unused: it has no enumerator, name or model.

#include "Engine/Base/Types.h"

enum KeyItemType : INDEX {
  KIT_ANKHWOOD = 0,
  KIT_ANKHROCK = 1,
  KIT_ANKHGOLD = 2,
  KIT_AMONGOLD = 3,
  KIT_ANKHGOLDDUMMY = 4,
  KIT_ELEMENTEARTH = 5,
  KIT_ELEMENTWATER = 6,
  KIT_ELEMENTAIR = 7,
  KIT_ELEMENTFIRE = 8,
  KIT_RAKEY = 9,
  KIT_MOONKEY = 10,
  KIT_EYEOFRA = 12,
  KIT_SCARAB = 13,
  KIT_COBRA = 14,
  KIT_SCARABDUMMY = 15,
  KIT_HEART = 16,
  KIT_FEATHER = 17,
  KIT_IDOL1 = 18,
  KIT_IDOL2 = 19,
  KIT_BOOKOFWISDOM = 20,
  KIT_CROSSWOODEN = 21,
  KIT_CROSSMETAL = 22,
  KIT_CROSSGOLD = 23,
  KIT_JAGUARGOLDDUMMY = 24,
  KIT_HAWKWINGS01DUMMY = 25,
  KIT_HAWKWINGS02DUMMY = 26,
  KIT_HOLYGRAIL = 27,
  KIT_TABLESDUMMY = 28,
  KIT_WINGEDLION = 29,
  KIT_ELEPHANTGOLD = 30,
  KIT_STATUEHEAD01 = 31,
  KIT_STATUEHEAD02 = 32,
  KIT_STATUEHEAD03 = 33,
  KIT_KINGSTATUE = 34,
  KIT_CRYSTALSKULL = 35,
};
// Entries of the name and model tables: every value from 0 to 35.
#define KEY_ITEM_TYPE_COUNT 36
