// The movie player: its channel in the current world's movie sync list, the
// script commands, the editor marker and its reflection.

#include "Game/Environment/Movies/MoviePlayerEntity.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Movies/BaseMovie.h"
#include "Engine/Graphics/Movies/MovieChannel.h"
#include "Engine/Graphics/Movies/MovieTexture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Sound/Resources/MovieSound.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

CDataType *CMoviePlayerProperties::mdGetDataType(void) const { return mdTypeOf<CMoviePlayerProperties>(); }
CDataType *CMoviePlayerEntity::mdGetDataType(void) const { return mdTypeOf<CMoviePlayerEntity>(); }

// ---- life cycle

CMoviePlayerEntity::~CMoviePlayerEntity() {
  // Covers an entity destroyed without OnDelete. After OnDelete both the channel pointer and the
  // marker handle are already empty, so nothing is deleted twice.
  DeleteChannel();
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) pre->DeleteSubtree();
}

// The settings are copied into the entity because the channel is built again later, in OnBoot,
// OnAfterRestore and Restart, when the properties object is no longer at hand. Properties of
// another class leave the entity with its defaults, without channel or marker.
void CMoviePlayerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CMoviePlayerProperties *pmpp = dynamic_cast<CMoviePlayerProperties *>(pep);
  if (pmpp == nullptr) return;
  en_pbmSource = pmpp->ep_pbmSource;
  en_ptxTarget = pmpp->ep_ptxTarget;
  en_pmsTarget = pmpp->ep_pmsTarget;
  en_bAutoPlay = pmpp->ep_bAutoPlay;
  // Must follow the copies above: SetUpChannel reads the entity's own fields, not the properties.
  SetUpChannel(en_bAutoPlay);
  // Has to be set before CreateMarker, which puts the box at en_qvPlacement.
  en_qvPlacement = pmpp->GetAbsolutePlacement();
  CreateMarker();
}

// The entity's own objects go first, while the base entity is still whole.
void CMoviePlayerEntity::OnDelete(void) {
  DeleteMarker();
  DeleteChannel();
  SBaseEntity::OnDelete();
}

void CMoviePlayerEntity::GetPlacement(QuatVect &qvPlacement) const { qvPlacement = en_qvPlacement; }

// Drops the channel but keeps the settings and the marker, so OnBoot can build a new channel from
// what is left.
void CMoviePlayerEntity::OnShutDown(void) {
  DeleteChannel();
  SBaseEntity::OnShutDown();
}

void CMoviePlayerEntity::OnBoot(void) {
  SBaseEntity::OnBoot();
  SetUpChannel(en_bAutoPlay);
}

void CMoviePlayerEntity::OnAfterRestore(void) {
  SBaseEntity::OnAfterRestore();
  // A marker that is still there is kept; the channel is set up again either way.
  if (en_hre.Get() == nullptr) CreateMarker();
  SetUpChannel(en_bAutoPlay);
}

// Shared by creation, boot, restore and Restart. It works from the copied settings, so calling it
// again gives a fresh channel and not a second one.
void CMoviePlayerEntity::SetUpChannel(BOOL bPlay) {
  // Ptr::Get follows a replaced resource to its replacement.
  CBaseMovie *pbm = en_pbmSource.Get();
  CMovieTexture *ptx = en_ptxTarget.Get();
  CMovieSound *pms = en_pmsTarget.Get();
  // One target is enough: a movie with just a sound, or just a texture, still gets a channel. The
  // return comes before DeleteChannel, so a call that lacks the movie or both targets leaves an
  // existing channel untouched.
  if (pbm == nullptr || (ptx == nullptr && pms == nullptr)) return;
  // Without a world the channel is made all the same: its set-up and play
  // report the missing list.
  CWorld *pwo = wldGetCurrentWorld();
  CMovieSyncList *pmsl = pwo != nullptr ? pwo->wo_pmslMovieList : nullptr;
  // The old channel must go before the pointer is overwritten, or it would be lost while still
  // alive.
  DeleteChannel();
  en_pmcMovieChannel = CMovieChannel::New();
  en_pmcMovieChannel->Setup(pmsl, pbm, ptx, pms, TRUE);
  if (bPlay) en_pmcMovieChannel->Play();
}

void CMoviePlayerEntity::DeleteChannel(void) {
  CMovieChannel *pmc = en_pmcMovieChannel;
  // Cleared before the deletion, so the member does not point at a channel that is being
  // destroyed. With no channel, Delete is handed null.
  en_pmcMovieChannel = nullptr;
  // Deleting a channel stops it first.
  CMovieChannel::Delete(pmc);
}

void CMoviePlayerEntity::CreateMarker(void) {
  // Makes repeated calls replace the marker instead of leaving an older box behind without a
  // handle.
  DeleteMarker();
  CEditorPrimitiveRenderable *preBox = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preBox->as_penOwner = this;
  preBox->SetShape(PRT_BOX, Vector3f(MPE_BOX_SIZE, MPE_BOX_SIZE, MPE_BOX_SIZE));
  preBox->SetColor(MPE_MARKER_COLOR);
  preBox->Activate();
  preBox->SetAbsolutePlacement(en_qvPlacement);
  // The handle holds just the box. The cone is reached as its child, which is why deleting the
  // box's subtree removes both.
  en_hre = preBox;
  // The cone behind the box points along the placement's z axis.
  CEditorPrimitiveRenderable *preCone = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  preCone->as_penOwner = this;
  preCone->SetShape(PRT_CONE, Vector3f(MPE_CONE_SIZE, MPE_CONE_SIZE, MPE_CONE_SIZE));
  preCone->SetColor(MPE_MARKER_COLOR);
  // The parent is set before the relative placement, which is meant in the box's space.
  preCone->SetParent(preBox);
  // The basis turns the y axis onto z, and the offset is one box size back. For an unrotated
  // placement at (1, 0, 5) the cone sits at (1, 0, 4.7).
  preCone->SetRelativePlacement(QuatVect(mthMatrixToQuaternion(mthMakeBasisFromAxisY(Vector3f(0.0f, 0.0f, 1.0f))),
                                         Vector3f(0.0f, 0.0f, -MPE_BOX_SIZE)));
  preCone->Activate();
}

void CMoviePlayerEntity::DeleteMarker(void) {
  // What other entities hung below the marker stays where it is.
  if (CEditorPrimitiveRenderable *pre = en_hre.Get()) {
    // Must come before DeleteSubtree, which would otherwise take the other entities' children
    // along with the box and cone.
    pre->DetachForeignChildren();
    pre->DeleteSubtree();
  }
  en_hre = nullptr;
}

// ---- script commands

void CMoviePlayerEntity::PlayOnce(void) {
  if (en_pmcMovieChannel != nullptr) en_pmcMovieChannel->Play();
}

BOOL CMoviePlayerEntity::IsPlaying(void) { return en_pmcMovieChannel != nullptr && en_pmcMovieChannel->IsPlaying(); }

void CMoviePlayerEntity::Pause(void) {
  // IsPlaying also proves that the channel exists, so the next line can follow the pointer.
  if (!IsPlaying()) return;
  // Adds the flag to the channel's other flags and leaves the channel in place. PlayOnce does not
  // restart a channel that still counts as playing; Restart replaces it, and the flag goes with
  // it.
  en_pmcMovieChannel->mc_pmcImp->mci_ulFlags |= MCF_PAUSED;
}

void CMoviePlayerEntity::Stop(void) {
  if (IsPlaying()) en_pmcMovieChannel->Stop();
}

void CMoviePlayerEntity::Restart(void) { SetUpChannel(TRUE); }

namespace {
// mdByIndex(n) refers to the entry numbered n in _adrMoviePlayerEntity, so 0, 1 and 2 are the
// three Ptr types there. Renumbering an entry means changing its uses too.
constexpr SDeclMember _admMoviePlayerProperties[] = {
  MD_MEMBER(CMoviePlayerProperties, ep_pbmSource, mdByIndex(0)).Display("Source movie"),
  MD_MEMBER(CMoviePlayerProperties, ep_ptxTarget, mdByIndex(1)).Display("Target texture"),
  MD_MEMBER(CMoviePlayerProperties, ep_pmsTarget, mdByIndex(2)).Display("Target sound"),
  MD_MEMBER(CMoviePlayerProperties, ep_bAutoPlay, "BOOL").Display("Autoplay"),
};
// The marker and the channel are owned but neither saved nor copied, which is why OnAfterRestore
// makes them anew. The source, targets, Autoplay and placement carry no such flag, and the
// rebuilding relies on them.
constexpr SDeclMember _admMoviePlayerEntity[] = {
  MD_MEMBER(CMoviePlayerEntity, en_hre, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CMoviePlayerEntity, en_pmcMovieChannel, mdByIndex(4)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CMoviePlayerEntity, en_pbmSource, mdByIndex(0)),
  MD_MEMBER(CMoviePlayerEntity, en_ptxTarget, mdByIndex(1)),
  MD_MEMBER(CMoviePlayerEntity, en_pmsTarget, mdByIndex(2)),
  MD_MEMBER(CMoviePlayerEntity, en_bAutoPlay, "BOOL"),
  MD_MEMBER(CMoviePlayerEntity, en_qvPlacement, "QuatVect"),
};
// These indices must match the numbers given to the MD_METHOD_FLAGGED entries below. A new script
// command needs an entry in both tables.
constexpr SDeclTypeLink _adtlMoviePlayerMethods[] = {mdByIndex(20), mdByIndex(21), mdByIndex(22), mdByIndex(23),
                                                     mdByIndex(24)};

constexpr SDeclRecord _adrMoviePlayerEntity[] = {
  mdSmartPointerType(0, "Ptr<CBaseMovie>", "CBaseMovie"),
  mdSmartPointerType(1, "Ptr<CMovieTexture>", "CMovieTexture"),
  mdSmartPointerType(2, "Ptr<CMovieSound>", "CMovieSound"),
  mdHandleType(3, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdPointerType(4, "CMovieChannel*", "CMovieChannel"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 20, CMoviePlayerEntity, PlayOnce, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 21, CMoviePlayerEntity, IsPlaying, "BOOL"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 22, CMoviePlayerEntity, Pause, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 23, CMoviePlayerEntity, Stop, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 24, CMoviePlayerEntity, Restart, "void"),
  mdStruct<CMoviePlayerProperties>("CMoviePlayerProperties").Base("SBaseProperties").Members(_admMoviePlayerProperties),
  mdStruct<CMoviePlayerEntity>("CMoviePlayerEntity")
    .Base("SBaseEntity")
    .Members(_admMoviePlayerEntity)
    .Methods(_adtlMoviePlayerMethods),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Movies/MoviePlayerEntity", _adrMoviePlayerEntity);
