#pragma once
// The animation component: an entity's handle to the anim queue of the
// model its model component shows. Every operation goes through that
// model renderable, so the component is usable once it is attached to an
// entity whose model component has one.
//
//   peco->SetOwner(pen);
//   peco->Attach();                                  // finds the model component
//   peco->PlayAnim(IDENT("Open"), 0, 1.0f, 1.0f, 0); // fades in over 0.2 s
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/World/Aspects/EntityComponent.h"

class CAnimQueue;
class CModelRenderable;
class PlayedAnimImp;

// The fade of the states opened to play or stop an animation.
#define ANIMCOMPONENT_FADE_TIME 0.2f

class CAnimationComponent : public CEntityComponent {
public:
  CModelRenderable *eco_pmrOwnersModelRenderable = nullptr;  // the owner's model component's; not owned

  CDataType *mdGetDataType(void) const override;
  // Attaching is the component's set-up from the owner.
  void InitializeFromProperties(CBaseProperties *pbpOwner) override;
  // Takes the renderable of the owner's model component (none without one).
  virtual void Attach(void);

  // The model instance's queue; null without a renderable.
  CAnimQueue *GetAnimQueue(void) const;
  void NewClearState(FLOAT fFadeTime);
  void NewClonedState(FLOAT fFadeTime);
  // A new cloned state fading in over 0.2 s, holding the animation besides
  // what played; the added animation, or null.
  PlayedAnimImp *PlayAnim(const IDENT &idAnimation, ULONG ulFlags, FLOAT fSpeed, FLOAT fStrength, INDEX iGroup);
  // Seconds in the model's anim host; the renderable reports one it lacks
  // (and gives 0).
  FLOAT GetAnimLength(const IDENT &idAnimation, BOOL bLooping);
  // Its newest play out of the newest state at once.
  void RemoveAnim(const IDENT &idAnimation);
  // Faded out over 0.2 s in a new cloned state.
  void StopAnim(const IDENT &idAnimation);
  // Every group-0 animation faded out over 0.2 s in a new cloned state;
  // other groups play on.
  void StopAllAnims(void);
};
