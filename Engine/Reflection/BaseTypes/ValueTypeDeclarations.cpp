// The engine's value types as the reflection sees them: the math types and
// Time, each a plain structure of its members, so metadata files store them
// member by member and scripts see them as values. The colours are declared
// once, with their packed-colour operations, among the built-in value types.
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Math/Geometry/Plane.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each entry ties a C++ member to a reflected type given by name. "FLOAT", like "SLONG" and
// "SQUAD" further down, is a scalar name that the bootstrap registers, so the spelling has to
// match that table exactly.
static constexpr SDeclMember _admVector2f[] = {
  MD_MEMBER(Vector2f, x, "FLOAT"),
  MD_MEMBER(Vector2f, y, "FLOAT"),
};
// Same shape as Vector2f but with whole numbers: both members are 4-byte SLONGs, so the two types
// hold 8 bytes each and differ only in how these are read.
static constexpr SDeclMember _admVector2l[] = {
  MD_MEMBER(Vector2l, x, "SLONG"),
  MD_MEMBER(Vector2l, y, "SLONG"),
};
static constexpr SDeclMember _admVector3f[] = {
  MD_MEMBER(Vector3f, x, "FLOAT"),
  MD_MEMBER(Vector3f, y, "FLOAT"),
  MD_MEMBER(Vector3f, z, "FLOAT"),
};
static constexpr SDeclMember _admVector4f[] = {
  MD_MEMBER(Vector4f, x, "FLOAT"),
  MD_MEMBER(Vector4f, y, "FLOAT"),
  MD_MEMBER(Vector4f, z, "FLOAT"),
  MD_MEMBER(Vector4f, w, "FLOAT"),
};
static constexpr SDeclMember _admVector4l[] = {
  MD_MEMBER(Vector4l, x, "SLONG"),
  MD_MEMBER(Vector4l, y, "SLONG"),
  MD_MEMBER(Vector4l, z, "SLONG"),
  MD_MEMBER(Vector4l, w, "SLONG"),
};
// Nine entries, with the second digit running fastest: m00, m01, m02, then m10. At 4 bytes a FLOAT
// that makes 36 bytes of member data.
static constexpr SDeclMember _admMatrix33f[] = {
  MD_MEMBER(Matrix33f, m00, "FLOAT"),
  MD_MEMBER(Matrix33f, m01, "FLOAT"),
  MD_MEMBER(Matrix33f, m02, "FLOAT"),
  MD_MEMBER(Matrix33f, m10, "FLOAT"),
  MD_MEMBER(Matrix33f, m11, "FLOAT"),
  MD_MEMBER(Matrix33f, m12, "FLOAT"),
  MD_MEMBER(Matrix33f, m20, "FLOAT"),
  MD_MEMBER(Matrix33f, m21, "FLOAT"),
  MD_MEMBER(Matrix33f, m22, "FLOAT"),
};
// The first digit runs from 0 to 2 and the second from 0 to 3, giving twelve FLOATs or 48 bytes.
// OBox3f below embeds this type by its declared name.
static constexpr SDeclMember _admMatrix34f[] = {
  MD_MEMBER(Matrix34f, m00, "FLOAT"),
  MD_MEMBER(Matrix34f, m01, "FLOAT"),
  MD_MEMBER(Matrix34f, m02, "FLOAT"),
  MD_MEMBER(Matrix34f, m03, "FLOAT"),
  MD_MEMBER(Matrix34f, m10, "FLOAT"),
  MD_MEMBER(Matrix34f, m11, "FLOAT"),
  MD_MEMBER(Matrix34f, m12, "FLOAT"),
  MD_MEMBER(Matrix34f, m13, "FLOAT"),
  MD_MEMBER(Matrix34f, m20, "FLOAT"),
  MD_MEMBER(Matrix34f, m21, "FLOAT"),
  MD_MEMBER(Matrix34f, m22, "FLOAT"),
  MD_MEMBER(Matrix34f, m23, "FLOAT"),
};
// Sixteen FLOATs, 64 bytes: the entries of Matrix34f plus m30 to m33.
static constexpr SDeclMember _admMatrix44f[] = {
  MD_MEMBER(Matrix44f, m00, "FLOAT"),
  MD_MEMBER(Matrix44f, m01, "FLOAT"),
  MD_MEMBER(Matrix44f, m02, "FLOAT"),
  MD_MEMBER(Matrix44f, m03, "FLOAT"),
  MD_MEMBER(Matrix44f, m10, "FLOAT"),
  MD_MEMBER(Matrix44f, m11, "FLOAT"),
  MD_MEMBER(Matrix44f, m12, "FLOAT"),
  MD_MEMBER(Matrix44f, m13, "FLOAT"),
  MD_MEMBER(Matrix44f, m20, "FLOAT"),
  MD_MEMBER(Matrix44f, m21, "FLOAT"),
  MD_MEMBER(Matrix44f, m22, "FLOAT"),
  MD_MEMBER(Matrix44f, m23, "FLOAT"),
  MD_MEMBER(Matrix44f, m30, "FLOAT"),
  MD_MEMBER(Matrix44f, m31, "FLOAT"),
  MD_MEMBER(Matrix44f, m32, "FLOAT"),
  MD_MEMBER(Matrix44f, m33, "FLOAT"),
};
// The C++ class is Quaternion while the reflected name is "Quaternion4f". Other declarations must
// use the reflected name, as QuatVect does.
static constexpr SDeclMember _admQuaternion4f[] = {
  MD_MEMBER(Quaternion, x, "FLOAT"),
  MD_MEMBER(Quaternion, y, "FLOAT"),
  MD_MEMBER(Quaternion, z, "FLOAT"),
  MD_MEMBER(Quaternion, w, "FLOAT"),
};
// The members are themselves structures from this block, so their type names must equal the texts
// passed to mdStruct below, not the C++ class names.
static constexpr SDeclMember _admQuatVect[] = {
  MD_MEMBER(QuatVect, q, "Quaternion4f"),
  MD_MEMBER(QuatVect, v, "Vector3f"),
};
static constexpr SDeclMember _admBox1f[] = {
  MD_MEMBER(Box1f, x0, "FLOAT"),
  MD_MEMBER(Box1f, x1, "FLOAT"),
};
// Both members ending in 0 come before those ending in 1: x0, y0, x1, y1. Box2l and Box3f follow
// the same order, so the members of one axis are not neighbours.
static constexpr SDeclMember _admBox2f[] = {
  MD_MEMBER(Box2f, x0, "FLOAT"),
  MD_MEMBER(Box2f, y0, "FLOAT"),
  MD_MEMBER(Box2f, x1, "FLOAT"),
  MD_MEMBER(Box2f, y1, "FLOAT"),
};
static constexpr SDeclMember _admBox2l[] = {
  MD_MEMBER(Box2l, x0, "SLONG"),
  MD_MEMBER(Box2l, y0, "SLONG"),
  MD_MEMBER(Box2l, x1, "SLONG"),
  MD_MEMBER(Box2l, y1, "SLONG"),
};
static constexpr SDeclMember _admBox3f[] = {
  MD_MEMBER(Box3f, x0, "FLOAT"),
  MD_MEMBER(Box3f, y0, "FLOAT"),
  MD_MEMBER(Box3f, z0, "FLOAT"),
  MD_MEMBER(Box3f, x1, "FLOAT"),
  MD_MEMBER(Box3f, y1, "FLOAT"),
  MD_MEMBER(Box3f, z1, "FLOAT"),
};
// Nests a twelve-FLOAT matrix and a three-FLOAT vector, fifteen FLOATs or 60 bytes of member data
// in all.
static constexpr SDeclMember _admOBox3f[] = {
  MD_MEMBER(OBox3f, pl, "Matrix34f"),
  MD_MEMBER(OBox3f, vr, "Vector3f"),
};
static constexpr SDeclMember _admPlane4f[] = {
  MD_MEMBER(Plane4f, x, "FLOAT"),
  MD_MEMBER(Plane4f, y, "FLOAT"),
  MD_MEMBER(Plane4f, z, "FLOAT"),
  MD_MEMBER(Plane4f, w, "FLOAT"),
};
static constexpr SDeclMember _admRay3f[] = {
  MD_MEMBER(Ray3f, pos, "Vector3f"),
  MD_MEMBER(Ray3f, dir, "Vector3f"),
};
// Time is declared as a structure with one 8-byte member, not as a typedef of SQUAD, so the two
// remain distinct types to the reflection.
static constexpr SDeclMember _admTime[] = {
  MD_MEMBER(Time, value, "SQUAD"),
};

// A member table takes effect only through its row here, so a new value type needs both. The text
// given to mdStruct is the name that other declarations use; it equals the C++ name in every row
// except Quaternion. No row lists operations of its own, unlike the colours, which add their own
// read and skip.
static constexpr SDeclRecord _adrValueTypes[] = {
  mdStruct<Vector2f>("Vector2f").Members(_admVector2f),
  mdStruct<Vector2l>("Vector2l").Members(_admVector2l),
  mdStruct<Vector3f>("Vector3f").Members(_admVector3f),
  mdStruct<Vector4f>("Vector4f").Members(_admVector4f),
  mdStruct<Vector4l>("Vector4l").Members(_admVector4l),
  mdStruct<Matrix33f>("Matrix33f").Members(_admMatrix33f),
  mdStruct<Matrix34f>("Matrix34f").Members(_admMatrix34f),
  mdStruct<Matrix44f>("Matrix44f").Members(_admMatrix44f),
  mdStruct<Quaternion>("Quaternion4f").Members(_admQuaternion4f),
  mdStruct<QuatVect>("QuatVect").Members(_admQuatVect),
  mdStruct<Box1f>("Box1f").Members(_admBox1f),
  mdStruct<Box2f>("Box2f").Members(_admBox2f),
  mdStruct<Box2l>("Box2l").Members(_admBox2l),
  mdStruct<Box3f>("Box3f").Members(_admBox3f),
  mdStruct<OBox3f>("OBox3f").Members(_admOBox3f),
  mdStruct<Plane4f>("Plane4f").Members(_admPlane4f),
  mdStruct<Ray3f>("Ray3f").Members(_admRay3f),
  mdStruct<Time>("Time").Members(_admTime),
};
// Adds the rows to the "Core" module under a block name of their own. The scalars named in the
// member tables come from the bootstrap, which has to run before this module is declared.
MD_DECLARE_BLOCK("Core", "Base/ValueTypes", _adrValueTypes);
