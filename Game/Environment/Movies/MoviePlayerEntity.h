#pragma once
// The movie player: plays a movie into a movie texture and a movie sound
// while the world runs, so a screen model shows it and a sound source is
// heard playing it. Its channel plays in the current world's movie sync
// list, which the render step updates once per frame. Scripts start,
// pause, stop and restart it. Each machine plays its own movies: the
// entity is not replicated.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CBaseMovie;
class CEditorPrimitiveRenderable;
class CMovieChannel;
class CMovieSound;
class CMovieTexture;

// The editor marker's colour, and its box and cone sizes.
#define MPE_MARKER_COLOR 0xFFFF0000UL
#define MPE_BOX_SIZE     0.3f
#define MPE_CONE_SIZE    0.5f

class CMoviePlayerProperties : public SBaseProperties {
public:
  Ptr<CBaseMovie> ep_pbmSource;
  Ptr<CMovieTexture> ep_ptxTarget;
  Ptr<CMovieSound> ep_pmsTarget;
  BOOL ep_bAutoPlay = TRUE;

  CDataType *mdGetDataType(void) const override;
};

class CMoviePlayerEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // owned, with its cone
  CMovieChannel *en_pmcMovieChannel = nullptr;  // owned; null without a movie and a target
  Ptr<CBaseMovie> en_pbmSource;
  Ptr<CMovieTexture> en_ptxTarget;
  Ptr<CMovieSound> en_pmsTarget;
  BOOL en_bAutoPlay = TRUE;
  QuatVect en_qvPlacement = QuatVect::Identity();

  CMoviePlayerEntity() = default;
  CMoviePlayerEntity(const CMoviePlayerEntity &) = delete;
  CMoviePlayerEntity &operator=(const CMoviePlayerEntity &) = delete;
  ~CMoviePlayerEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Copies the settings, sets the channel up (playing it under Autoplay)
  // and makes the editor marker.
  void OnCreate(CEntityProperties *pep) override;
  // What others hung below the marker stays; the channel goes.
  void OnDelete(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void OnShutDown(void) override;
  // A new channel, played under Autoplay.
  void OnBoot(void) override;
  // A saved game holds neither channel nor marker: both are made again,
  // and Autoplay plays from the start.
  void OnAfterRestore(void) override;

  // ---- script commands; without a channel they do nothing.
  // Starts a channel that does not play; a playing one, paused or not, is
  // left alone.
  void PlayOnce(void);
  BOOL IsPlaying(void);
  void Pause(void);
  void Stop(void);
  // A new channel that plays whatever Autoplay says.
  void Restart(void);

  // ---- helpers
  // The channel from the copied settings when the movie and a target are
  // there (replacing the one there was), played when asked.
  void SetUpChannel(BOOL bPlay);
  void DeleteChannel(void);
  void CreateMarker(void);
  void DeleteMarker(void);
};
