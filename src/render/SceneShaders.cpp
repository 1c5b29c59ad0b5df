// The scene's shader programs: the lit scene with and without a shadow map, the shadow
// passes, and the sky.
#include "render/SceneShaders.h"

namespace render::shaders {

// Per-instance data (the model matrix, the normal matrix, the colour and the material's
// switches) makes every shape of one kind and picture a single instanced draw. The sun is
// a directional light and most faces are flat, so its light and the sheen of smooth materials
// are worked out per corner; only the shadow, the picture and the haze are worked out per pixel:
// the software renderer pays for every pixel's work, and for every value carried to the pixels.
const char* const kSceneVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iNormal0;
layout(location = 8) in vec4 iNormal1;
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;   // emissive, smoothness, the ground's height under the object, cut-out
uniform mat4 uViewProj;
uniform mat4 uShadowFar;   // world to the far cascade's texture coordinates and biased depth
uniform vec3 uLightDir;    // the way the sunlight travels
uniform vec3 uLightColor;  // colour times intensity
uniform float uAmbient;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCamPos;
out vec3 vAmbient;  // the colour in the shade
out vec3 vDirect;   // what the sun adds (its highlight included) where it is not shadowed
out vec2 vUv;
flat out float vAlpha;
flat out float vCutout;
out vec3 vShadow;   // where the point lies in the far cascade of the shadow map
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 w = model * vec4(aPos, 1.0);
  if (iParams.x > 0.5) {
    vAmbient = iColor.rgb;   // lamps and screens light themselves
    vDirect = vec3(0.0);
  } else {
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    float ndl = max(dot(n, -uLightDir), 0.0);
    vAmbient = iColor.rgb * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * uAmbient;
    vDirect = iColor.rgb * uLightColor * ndl * (1.0 - uAmbient);
    float smooth_ = iParams.y;
    if (ndl > 0.0 && smooth_ > 0.35) {
      vec3 h = normalize(normalize(uCamPos - w.xyz) - uLightDir);
      vDirect += uLightColor * (pow(max(dot(n, h), 0.0), mix(8.0, 96.0, smooth_)) * smooth_ * 0.5);
    }
  }
  vAlpha = iColor.a;
  vCutout = iParams.w;
  // Pictures are stored top row first; their repeats ride in the normal matrix's spare column.
  vUv = vec2(aUv.x, 1.0 - aUv.y) * vec2(iNormal0.w, iNormal1.w);
  vShadow = (uShadowFar * w).xyz;
  gl_Position = uViewProj * w;
}
)";

// The map holds two cascades side by side: the near one, a few metres around the camera, on the
// left, the far one on the right. Both look along the sunlight, so the near cascade's
// coordinates are the far one's scaled and shifted: one value carried per pixel instead of two.
const char* const kSceneFS = R"(#version 330 core
in vec3 vAmbient;
in vec3 vDirect;
in vec2 vUv;
flat in float vAlpha;
flat in float vCutout;
in vec3 vShadow;
uniform sampler2D uTex;
uniform int uHasTex;
uniform sampler2DShadow uShadow;
uniform int uShadowMode;     // taps of the shadow map: 1, 4 or 9
uniform float uShadowTexel;
uniform vec3 uNearScale;     // near cascade = far cascade * scale + offset
uniform vec3 uNearOffset;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uViewRect;  // the camera's part of the picture, in pixels: x, y, width, height
uniform vec2 uTanHalf;   // half the field of view's tangent, across and up
out vec4 oColor;

float Shadow() {
  vec3 p = vShadow * uNearScale + uNearOffset;
  if (p.x <= 0.01 || p.x >= 0.49 || p.y <= 0.02 || p.y >= 0.98 || p.z >= 1.0) {
    p = vShadow;
    if (p.x <= 0.5 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  }
  if (uShadowMode == 1) return texture(uShadow, p);
  // The cascades are half the map's width, so a texel across is half a texel of the map.
  if (uShadowMode == 4) {
    vec2 t = vec2(0.25, 0.5) * uShadowTexel;
    return (texture(uShadow, p + vec3(-t.x, -t.y, 0.0)) + texture(uShadow, p + vec3(t.x, -t.y, 0.0)) +
            texture(uShadow, p + vec3(-t.x, t.y, 0.0)) + texture(uShadow, p + vec3(t.x, t.y, 0.0))) * 0.25;
  }
  float s = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) s += texture(uShadow, p + vec3(float(x) * 0.5, float(y), 0.0) * uShadowTexel);
  return s / 9.0;
}

void main() {
  vec4 albedo = vec4(1.0, 1.0, 1.0, vAlpha);
  if (uHasTex != 0) albedo *= texture(uTex, vUv);
  // A cut-out picture (a sign's face) shows only where it is drawn.
  if (vCutout > 0.5) {
    if (albedo.a < 0.5) discard;
    albedo.a = 1.0;
  }
  vec3 light = vAmbient;
  if (vDirect.r + vDirect.g + vDirect.b > 0.001) light += vDirect * Shadow();
  // The haze grows with the distance from the eye, found from the pixel's place and depth.
  vec2 ndc = (gl_FragCoord.xy - uViewRect.xy) / uViewRect.zw * 2.0 - 1.0;
  float dist = length(vec3(ndc * uTanHalf, 1.0)) / gl_FragCoord.w;
  float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1.0), 0.0, 1.0);
  oColor = vec4(mix(albedo.rgb * light, uFogColor, fog * 0.85), albedo.a);
}
)";

// The same light without a shadow map (the lower quality levels): everything but the haze per
// corner, the haze from the pixel's depth.
const char* const kSimpleVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iNormal0;
layout(location = 8) in vec4 iNormal1;
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCamPos;
flat out float vAlpha;
flat out float vCutout;
out vec3 vShade;   // the lit colour; a picture, if any, is multiplied in per pixel
out vec2 vUv;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 w = model * vec4(aPos, 1.0);
  if (iParams.x > 0.5) {
    vShade = iColor.rgb;   // lamps and screens light themselves
  } else {
    vec3 n = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
    float ndl = max(dot(n, -uLightDir), 0.0);
    vec3 lit = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * uAmbient + uLightColor * ndl * (1.0 - uAmbient);
    vShade = iColor.rgb * lit;
    float smooth_ = iParams.y;
    if (ndl > 0.0 && smooth_ > 0.35) {
      vec3 h = normalize(normalize(uCamPos - w.xyz) - uLightDir);
      vShade += uLightColor * (pow(max(dot(n, h), 0.0), mix(8.0, 96.0, smooth_)) * smooth_ * 0.5);
    }
  }
  vAlpha = iColor.a;
  vCutout = iParams.w;
  vUv = vec2(aUv.x, 1.0 - aUv.y) * vec2(iNormal0.w, iNormal1.w);
  gl_Position = uViewProj * w;
}
)";

const char* const kSimpleFS = R"(#version 330 core
flat in float vAlpha;
flat in float vCutout;
in vec3 vShade;
in vec2 vUv;
uniform sampler2D uTex;
uniform int uHasTex;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
  vec3 color = vShade;
  float alpha = vAlpha;
  if (uHasTex != 0) {
    vec4 t = texture(uTex, vUv);
    color *= t.rgb;
    alpha *= t.a;
    if (vCutout > 0.5) {
      if (alpha < 0.5) discard;
      alpha = 1.0;
    }
  }
  float fog = clamp((1.0 / gl_FragCoord.w - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1.0), 0.0, 1.0);
  oColor = vec4(mix(color, uFogColor, fog * 0.85), alpha);
}
)";

// Shadows on the ground: each shape flattened along the sunlight onto the level of the lowest
// point of its object (a car's tyres, a post's foot), drawn as a dark veil once per pixel.
const char* const kGroundShadowVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 11) in vec4 iParams;   // z: the ground's height under the object
uniform mat4 uViewProj;
uniform vec3 uLightDir;
void main() {
  vec4 w = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
  float t = max(w.y - iParams.z, 0.0) / max(-uLightDir.y, 0.05);
  gl_Position = uViewProj * vec4(w.xyz + uLightDir * t, 1.0);
}
)";

const char* const kGroundShadowFS = R"(#version 330 core
uniform float uStrength;
out vec4 oColor;
void main() { oColor = vec4(0.0, 0.0, 0.0, uStrength); }
)";

const char* const kShadowVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0); }
)";

const char* const kShadowFS = R"(#version 330 core
void main() {}
)";

// A full-screen triangle that paints the sky behind everything. Each corner carries the point
// of the far plane behind it; across the screen that point moves linearly in homogeneous
// coordinates, so the view ray of a pixel costs one division instead of two matrix products.
const char* const kSkyVS = R"(#version 330 core
uniform mat4 uInvViewProj;
noperspective out vec4 vFar;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vFar = uInvViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);   // on the far plane: drawn only where nothing else is
}
)";

const char* const kSkyFS = R"(#version 330 core
noperspective in vec4 vFar;
uniform vec3 uCamPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 oColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uCamPos);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(dir.y)) : mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
  oColor = vec4(c, 1.0);
}
)";

// The glow around a lit lamp: a disc facing the camera, brightest at its centre, added to what
// lies behind it. Per instance: the lamp's centre and the disc's radius, its colour, the way it
// shines and the least radius in pixels it keeps however far it is (signal lamps).
const char* const kGlowVS = R"(#version 330 core
layout(location = 0) in vec4 iCentre;   // xyz, radius
layout(location = 1) in vec4 iColor;
layout(location = 2) in vec4 iFacing;   // xz: the way it shines, w: 1 when known; y: least radius in pixels
uniform mat4 uViewProj;
uniform float uFocal;   // the camera's pixels per unit of the tangent of an angle off its axis
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCamPos;
out vec2 vAt;
out vec4 vColor;
void main() {
  vec2 corner = vec2((gl_VertexID & 1) != 0 ? 1.0 : -1.0, (gl_VertexID & 2) != 0 ? 1.0 : -1.0);
  // Brought a little toward the camera so the lamp's own housing does not cut it.
  float radius = max(iCentre.w, iFacing.y * length(uCamPos - iCentre.xyz) / uFocal);
  vec3 c = iCentre.xyz + normalize(uCamPos - iCentre.xyz) * min(iCentre.w, radius) * 0.4;
  vec3 p = c + (uCamRight * corner.x + uCamUp * corner.y) * radius;
  vAt = corner;
  vColor = iColor;
  if (iFacing.w > 0.5) {
    vec3 toEye = uCamPos - iCentre.xyz;
    toEye.y = 0.0;
    float d = dot(normalize(iFacing.xz), normalize(toEye.xz + vec2(1e-4)));
    vColor.a *= smoothstep(-0.1, 0.35, d);
  }
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* const kGlowFS = R"(#version 330 core
in vec2 vAt;
in vec4 vColor;
out vec4 oColor;
void main() {
  float r = dot(vAt, vAt);
  if (r >= 1.0) discard;
  float k = (1.0 - r) * (1.0 - r);
  oColor = vec4(vColor.rgb * k * vColor.a, 1.0);
}
)";

// Edge smoothing after the picture is drawn, instead of multisampling, which a software renderer
// pays for four times over: where the brightness around a pixel changes sharply, the pixel is
// blended along the edge (the well-known FXAA approach, in its simplest form). Flat areas keep
// their pixel after five taps; edges take four more.
const char* const kSmoothVS = R"(#version 330 core
noperspective out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kSmoothFS = R"(#version 330 core
noperspective in vec2 vUv;
uniform sampler2D uPicture;
uniform vec2 uTexel;   // one pixel of the picture, in texture coordinates
out vec4 oColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  // The pixel and its four neighbours, read as they are: a software renderer pays a filtered
  // read several times over, and these tell an edge as well as four reads between pixels.
  ivec2 last = textureSize(uPicture, 0) - 1;
  ivec2 p = clamp(ivec2(vUv / uTexel), ivec2(0), last);
  vec3 m = texelFetch(uPicture, p, 0).rgb;
  float n = Luma(texelFetch(uPicture, min(p + ivec2(0, 1), last), 0).rgb);
  float s = Luma(texelFetch(uPicture, max(p - ivec2(0, 1), ivec2(0)), 0).rgb);
  float e = Luma(texelFetch(uPicture, min(p + ivec2(1, 0), last), 0).rgb);
  float w = Luma(texelFetch(uPicture, max(p - ivec2(1, 0), ivec2(0)), 0).rgb);
  float lm = Luma(m);
  float lo = min(lm, min(min(n, s), min(e, w)));
  float hi = max(lm, max(max(n, s), max(e, w)));
  if (hi - lo < max(0.04, hi * 0.125)) {
    oColor = vec4(m, 1.0);
    return;
  }
  // Across the brightness change: the edge runs perpendicular to it.
  vec2 dir = vec2(s - n, w - e);
  float reduce = max((n + s + e + w) * (0.25 / 8.0), 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * uTexel;
  oColor = vec4(0.5 * (texture(uPicture, vUv - dir / 6.0).rgb + texture(uPicture, vUv + dir / 6.0).rgb), 1.0);
}
)";

}  // namespace render::shaders
