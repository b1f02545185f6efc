#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

// Normalized rectangle of the screen, origin bottom left.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class CameraClear { SolidColor, DepthOnly, Nothing };

// A perspective camera looking along its object's +z. Enabled cameras draw in ascending depth,
// ties in scene order, so a split screen is stable from frame to frame.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    ViewportRect viewport;
    Color clearColor = Color::Black();
    CameraClear clearFlags = CameraClear::SolidColor;
    float depth = 0.0f;

    const char* TypeName() const override { return "Camera"; }
    void Dump(nlohmann::json& out) const override;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    PixelRect PixelRectFor(Vec2 screenSize) const;
    float AspectFor(Vec2 screenSize) const;

    // Pixels with origin bottom left; z is the distance in front of the camera.
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
    Ray ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;
};

}  // namespace engine
