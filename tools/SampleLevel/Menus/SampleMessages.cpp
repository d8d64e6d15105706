/*
 * Builds the resource file of one assistant message in memory: a text resource and a message
 * record that points at it, both given IDs in the file, with the record as the default. The two
 * functions at the end only choose name, category and text; saving and deleting the file is left
 * to the caller.
 */
#include "tools/SampleLevel/Menus/SampleMessages.h"
#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Reflection/Types/DataType.h"

CResourceFile *smpNewMessageFile(const char *strFile, INDEX iCategory, const char *strText) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName(strFile);
  CTextResource *ptr = new (mdTypeOf<CTextResource>()) CTextResource;
  ptr->tr_str = strText;
  prf->AssignResourceID(ptr, -1);
  COrvantaMessageData *pnmd = new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData;
  // The cast checks nothing, so the caller must pass a valid category value such as NMC_STRATEGY.
  pnmd->nmd_nmcCategory = (OrvantaMessageCategory)iCategory;
  pnmd->nmd_ptrText = ptr;
  // The text needs an ID of its own too, since the record only points at it.
  prf->AssignResourceID(pnmd, -1);
  prf->SetDefaultResource(pnmd);
  return prf;
}

CResourceFile *smpNewStartMessageFile(void) {
  return smpNewMessageFile(NMH_START_MESSAGE_FILE, NMC_STRATEGY,
                           "Your assistant\n"
                           "What you learn on the way is kept here: strategy, hints, the enemies you meet and the "
                           "weapons you carry. New messages are announced while you play; open the assistant to "
                           "read them.");
}

CResourceFile *smpNewLevelMessageFile(void) {
  return smpNewMessageFile(SMP_LEVEL_MESSAGE_FILE, NMC_STRATEGY,
                           "The sample level\n"
                           "Walk to the switch ahead of the start and use it. Every corner of the level shows "
                           "another part of the engine: lights, water, doors, movers and the creatures that live "
                           "here.");
}
