#pragma once
// Records that a puppet, its properties and its parameters hold and that
// the operations of movement, tools, rides and AI fill in. Most begin with
// their name, so that they read from and write to text by that name; a file
// member these records do not know is skipped as any unknown member.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include "Game/AI/Behaviors/AreaVelocityAdjuster.h"

class CEntity;

// Entities a puppet keeps together (riders, near puppets).
typedef CStaticStackArray<Handle<CEntity>> CEntityArray;

// What a held tool is doing: drawing, storing, picking or throwing, each
// waiting to start, playing its animation, resizing or moving into the
// hand, and done.
enum CharacterToolAction : INDEX {
  CTA_READY_FOR_DRAWING = 0,
  CTA_DRAWING,
  CTA_DRAWING_AND_RESIZING,
  CTA_DRAWN,
  CTA_READY_FOR_STORING,
  CTA_STORING,
  CTA_STORING_AND_RESIZING,
  CTA_STORED,
  CTA_READY_FOR_PICKING,
  CTA_PICKING,
  CTA_PICKING_AND_LERPING,
  CTA_PICKED,
  CTA_READY_FOR_THROWING,
  CTA_THROWING,
  CTA_THROWN,
};

// How a held tool leaves the limb once it is no longer wanted.
enum ToolDetachType : INDEX {
  TDT_AUTO = 0,
  TDT_STORE = 1,
  TDT_THROW = 2,
};

// A character tool the puppet holds, shown as an attachment of its model
// named by the tool's identifier.
struct CAttachedCharacterTool {
  Ptr<CCharacterTool> act_pctTool;
  IDENT act_idTool;
  Handle<CEntity> act_henPickedEntity;  // the world entity the tool stands for
  CharacterToolAction act_ctaAction = CTA_READY_FOR_DRAWING;
  ToolDetachType act_tdtDetachType = TDT_AUTO;
  Time act_tmActionStarted{-100 * TIM_ONESECOND};  // the timed part of the action
  FLOAT act_fActionLength = 0.0f;                  // seconds
  Vector3f act_vFullToolStretch = Vector3f(0, 0, 0);
  IDENT act_idThrowingDescription;
  Handle<CEntity> act_henTargetEntity;
  QuatVect act_qvInitialTargetOffset = QuatVect::Identity();  // where picking starts
  QuatVect act_qvFinalTargetOffset = QuatVect::Identity();    // and where it ends
  SLONG act_slHealth = -1;
};

// A tool the puppet wants to hold (one per limb).
struct CDesiredCharacterTool {
  Ptr<CCharacterTool> dct_pctTool;
  Handle<CEntity> dct_henPickedEntity;  // the entity to pick, or none
  BOOL dct_bImmediatelly = FALSE;        // taken without animation
};

// A running tool animation (its entry in the model's animation queue) and
// the tool it moves, so that the animation's tool event finds the tool.
struct CToolAnimRelation {
  ULONG tar_ulAnim = 0;
  Ptr<CCharacterTool> tar_pctTool;
};
