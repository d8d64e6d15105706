#pragma once
// Debug view shapes that game code places in the world and keeps up to date
// by their key: points with a text and lines between two positions. Each
// accessor finds the object of its key in the global list of debug objects
// (DebugValues.h) or makes it there, then sets what it shows. Main thread
// only.
//
//   CDebugViewPoint *pdvp = dbgGetDebugViewPoint(mhOwner, idKind, idCategory, "Event", vPos);
//   pdvp->do_strText = strText;
//   pdvp->dvp_col = 0xFFFFFFFF;
//   dbgSetDebugViewLine(mhOwner, mhOther, idKind, idCategory, "Event direction", vFrom, vTo, col);

#include "Debug/Objects/DebugValues.h"

// The view point of the owner, kind, category and name (without a
// sub-owner), made and listed on first use; its position set. The caller sets
// its text and colour.
CDebugViewPoint *dbgGetDebugViewPoint(const CMetaHandle &mhOwner, IDENT idKind, IDENT idCategory,
                                      const CString &strName, const Vector3f &vPoint);
// The same with its colour and its radius (the size) set too.
CDebugViewPoint *dbgGetDebugViewPointEx(const CMetaHandle &mhOwner, IDENT idKind, IDENT idCategory,
                                        const CString &strName, const Vector3f &vPoint, COLOR col, FLOAT fSize);
// The view line of the full key, made and listed on first use; its end
// points and colour set.
CDebugViewLine *dbgSetDebugViewLine(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idKind,
                                    IDENT idCategory, const CString &strName, const Vector3f &vFrom,
                                    const Vector3f &vTo, COLOR col);
// The view box of the owner, kind, category and name (without a
// sub-owner), made and listed on first use: the box at the placement, its
// edges in the colour and its faces in the colour at a quarter of its alpha.
CDebugViewBoundingBox *dbgSetDebugViewBox(const CMetaHandle &mhOwner, IDENT idKind, IDENT idCategory,
                                          const CString &strName, const Quaternion &qRotation,
                                          const Vector3f &vPosition, const Box3f &box, COLOR col);
// The debug vector of the owner, category and name (kind "Vector"), made and
// listed on first use: an arrow from the origin along the direction, in the
// colour, its shaft as wide as the size.
CDebugViewPointVector *dbgAddDebugVector(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                         const Vector3f &vOrigin, const Vector3f &vDirection, COLOR col,
                                         FLOAT fSize);
// The box of the owner, sub-owner, category and name, made and listed on
// first use: at the placement, its edges in the colour, its faces in the
// colour at a quarter of its alpha, with the label flags.
CDebugViewBoundingBox *dbgGetDebugBoundingBox(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner,
                                              IDENT idCategory, const CString &strName, const QuatVect &qvPlacement,
                                              const Box3f &box, COLOR col, ULONG ulFlags);
// The plane of the owner, sub-owner, category and name that lives until it
// is removed (dbgFindDebugObject), made and listed when there is none (or the
// object of the key is of another class): the plane in the placement, in the
// colour.
CDebugViewPlane *dbgGetDebugPlane(const CMetaHandle &mhOwner, const CMetaHandle &mhSubOwner, IDENT idCategory,
                                  const CString &strName, const QuatVect &qvPlacement, const Plane4f &pl, COLOR col);
// The owner's debug vector of the name (as dbgAddDebugVector) as a thin
// arrow from one point to the other.
CDebugViewPointVector *dbgGetDebugVectorBetween(const CMetaHandle &mhOwner, IDENT idCategory, const CString &strName,
                                                const Vector3f &vFrom, const Vector3f &vTo, COLOR col);
// Removes and deletes every object of the owner, kind and category (any
// sub-owner); with a name only those of that name. An empty kind, category or
// name (or none) matches every one.
void dbgRemoveDebugObjects(const CMetaHandle &mhOwner, IDENT idKind, IDENT idCategory,
                           const char *strName = nullptr);
// Removes and deletes every object of the category, walking the list from
// its end (the last object takes a removed one's place, so the order of the
// rest changes).
void dbgRemoveDebugObjectsOfCategory(IDENT idCategory);
// Removes and deletes the timed objects whose end is before the time and the
// objects whose owner was set and no longer exists.
void dbgExpireDebugObjects(const Time &tmNow);
