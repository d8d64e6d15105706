// Constants shared by every program, and the access to the constant
// registers: "VS_VER" marks a vertex program (registers vc, vb), "PS_VER" a
// pixel program (registers pc, pb). The other include files build on these.
#ifndef MACROS_HS
#define MACROS_HS

#if defined(VS_VER)
#define REG(n) vc[n]
#define BREG(n) (vb[n].x != 0)
#define SHADER_VERSION VS_VER
#elif defined(PS_VER)
#define REG(n) pc[n]
#define BREG(n) (pb[n].x != 0)
#define SHADER_VERSION PS_VER
#else
#error A program is compiled with VS_VER or PS_VER defined
#endif

#define PI 3.14159265
// 2.0 and 0.5 of gamma space as linear values where the programs work in
// linear space (shader model 3).
#if SHADER_VERSION >= 30
#define LINEAR_2 4.5947934
#define LINEAR_05 0.2176376
#else
#define LINEAR_2 2.0
#define LINEAR_05 0.5
#endif

// The largest and smallest values an HDR target keeps.
#ifdef HDR_128BIT
#define HDR_MAX_VALUE 3.402823e38
#define HDR_MIN_VALUE 1.175494e-38
#else
#define HDR_MAX_VALUE 65504.0
#define HDR_MIN_VALUE 6.103516e-5
#endif

// The largest depth a 16-bit depth value holds.
#define DEPTH16_NORM 32752.0

// The light of surfaces that get no light of their own: from above, front
// left.
#define FAKE_LIGHT_DIR vec3(-0.4082483, -0.8164966, 0.4082483)

float Saturate(float f) { return clamp(f, 0.0, 1.0); }
vec3 Saturate(vec3 v) { return clamp(v, 0.0, 1.0); }
vec4 ClampHDR(vec4 v) { return clamp(v, vec4(0.0), vec4(HDR_MAX_VALUE)); }

#endif
