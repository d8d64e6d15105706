// Reflection of the camera control, its holder and the camera database.

#include "Game/Environment/CameraControls/CameraControl.h"
#include "Game/Environment/CameraControls/CameraDatabase.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Reflection/Declare/Declare.h"

// mdTypeOf gives each class the same type object that the database code passes to new, so an
// allocated object and its reflected type agree.
CDataType *CCameraControl::mdGetDataType(void) const { return mdTypeOf<CCameraControl>(); }
CDataType *CCameraHolder::mdGetDataType(void) const { return mdTypeOf<CCameraHolder>(); }
CDataType *CCameraDatabase::mdGetDataType(void) const { return mdTypeOf<CCameraDatabase>(); }

namespace {
// Both curves link by mdByIndex(0) to the record numbered 0 below, the CLinearGraph pointer type.
// MDF_OWNS matches the control's destructor, which deletes both curves.
constexpr SDeclMember _admCameraControl[] = {
  MD_MEMBER(CCameraControl, cc_idName, "IDENT").Display("Name"),
  MD_MEMBER(CCameraControl, cc_pgrBehindDistanceOverPitch, mdByIndex(0))
    .Display("Behind distance over pitch").Flags(MDF_OWNS),
  MD_MEMBER(CCameraControl, cc_pgrAboveDistanceOverPitch, mdByIndex(0))
    .Display("Above distance over pitch").Flags(MDF_OWNS),
  MD_MEMBER(CCameraControl, cc_fMinPitch, "FLOAT").Display("Min pitch"),
  MD_MEMBER(CCameraControl, cc_fMaxPitch, "FLOAT").Display("Max pitch"),
};
// No MDF_OWNS here: a holder only refers to its control, and the database clears that reference
// instead of deleting the control.
constexpr SDeclMember _admCameraHolder[] = {
  MD_MEMBER(CCameraHolder, ch_pccCameraControl, mdByIndex(1)).Display("Camera"),
};
// The container does own its entries, in line with the database's destructor, which deletes every
// holder.
constexpr SDeclMember _admCameraDatabase[] = {
  MD_MEMBER(CCameraDatabase, cd_cchCameraHolders, mdByIndex(2)).Display("Cameras").Flags(MDF_OWNS),
};
// Links 3 and 4 lead to the mdGetName records of the control and of the holder, so each type lists
// its own.
constexpr SDeclTypeLink _adtlCameraControlMethods[] = {mdByIndex(3)};
constexpr SDeclTypeLink _adtlCameraHolderMethods[] = {mdByIndex(4)};

// The first five records carry the numbers 0 to 4 that the mdByIndex links above use. Renumbering
// one means changing its links too; for example, swapping 1 and 2 would give the holder's
// reference the container type.
constexpr SDeclRecord _adrCameraControls[] = {
  mdPointerType(0, "CLinearGraph*", "CLinearGraph"),
  mdSmartPointerType(1, "Ptr<CCameraControl>", "CCameraControl"),
  mdDynamicContainerType(2, "CDynamicContainer<CCameraHolder>", "CCameraHolder"),
  MD_METHOD(3, CCameraControl, mdGetName, "CString"),
  MD_METHOD(4, CCameraHolder, mdGetName, "CString"),
  mdStruct<CCameraControl>("CCameraControl")
    .Base("CResource")
    .Members(_admCameraControl)
    .Methods(_adtlCameraControlMethods)
    .Display("Camera control"),
  mdStruct<CCameraHolder>("CCameraHolder")
    .Base("CObject")
    .Members(_admCameraHolder)
    .Methods(_adtlCameraHolderMethods)
    .Display("Camera holder"),
  mdStruct<CCameraDatabase>("CCameraDatabase")
    .Base("CResource")
    .Members(_admCameraDatabase)
    .Display("Camera database"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/CameraControls/CameraDatabase", _adrCameraControls);
