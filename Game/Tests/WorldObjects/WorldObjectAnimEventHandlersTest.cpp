// The animation event handlers of static models and doors: known by data
// type as the entities' common handler; a static model's refuses a sound
// operation without an event.
#include "Game/WorldObjects/WorldObjectAnimEventHandlers.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include <gtest/gtest.h>

namespace {

// Stands in for an entity with a model: it returns whatever renderable the test assigns, null
// until then, and never deletes it.
class CWoaehModelEntity : public SBaseEntity {
public:
  CModelRenderable *me_pmr = nullptr;
  CModelRenderable *GetModelRenderable(void) override { return me_pmr; }
};

class WorldObjectAnimEventHandlers : public GameTypesFixture {};

}  // namespace

TEST_F(WorldObjectAnimEventHandlers, BothAreTheEntitiesCommonHandlerByDataType) {
  CStaticModelAnimEventHandler smaeh;
  CDoorAnimEventHandler daeh;
  // Both pointers are cast to the common base because a braced list in a range-for needs one
  // element type.
  for (CJorrAnimEventHandler *psaeh : {(CJorrAnimEventHandler *)&smaeh, (CJorrAnimEventHandler *)&daeh}) {
    EXPECT_TRUE(mdIsDerivedFrom(psaeh->mdGetDataType(), mdTypeOf<CJorrAnimEventHandler>()));
    EXPECT_TRUE(mdIsDerivedFrom(psaeh->mdGetDataType(), mdTypeOf<CAnimEventHandler>()));
    EXPECT_EQ(psaeh->saeh_tmLastEvaluation, Time{0});
    EXPECT_TRUE(psaeh->saeh_henEntity.IsNull());
  }
  // Sharing a base must not make one handler pass for the other: a static model's handler is no
  // door handler.
  EXPECT_FALSE(mdIsDerivedFrom(smaeh.mdGetDataType(), mdTypeOf<CDoorAnimEventHandler>()));
}

TEST_F(WorldObjectAnimEventHandlers, AStaticModelsSoundOperationWithoutAnEventLogsAndRefuses) {
  CStaticModelAnimEventHandler smaeh;
  // The log collector is created before the call whose message it has to hold.
  CLogLines ll(LL_INFO);
  EXPECT_FALSE(smaeh.StartSoundEvent(nullptr, 3));
  // The text is compared with its spelling and line end, so rewording the handler's message breaks
  // this check.
  EXPECT_TRUE(ll.Has("Invalid animation event occured. Static model can only recognize 'sound event' for playing sounds.\n"));
}

TEST_F(WorldObjectAnimEventHandlers, TheCommonEffectOperationKeepsNothingToEnd) {
  // With and without a model renderable on the entity the spawned effect
  // is not tracked.
  CWoaehModelEntity *pen = memNewTypedObject<CWoaehModelEntity>(mdTypeOf<SBaseEntity>());
  CDoorAnimEventHandler daeh;
  // The handler reaches the model through this entity; its renderable is still null for the first
  // call and set for the second.
  daeh.saeh_henEntity = Handle<CEntity>(pen);
  EXPECT_FALSE(daeh.StartEffectEvent(nullptr, 0));
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  pen->me_pmr = pmr;
  EXPECT_FALSE(daeh.StartEffectEvent(nullptr, 1));
  // The entity goes first, so it never points to a deleted renderable.
  obDeleteObject(pen);
  pmr->DeleteSubtree();
}
