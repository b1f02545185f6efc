/*
 * Gives UI tests a scene with one scaled canvas, a UI system and an input source, and helpers to
 * build elements and step frames. Tests feed pointer events first and then call Frame, which
 * consumes them.
 */
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui::testing {

// A canvas 1280 x 640 units on a 1280 x 640 screen, so layout units are pixels.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        // Equal to the screen height set below, which makes the scale 1.
        canvas->AddComponent<CanvasScaler>().referenceHeight = 640.0f;
        ui.SetScreenSize({1280.0f, 640.0f});
    }

    // A null parent puts the element directly on the canvas.
    GameObject& Element(const char* name, GameObject* parent, Vec2 anchor, Vec2 position,
                        Vec2 size) {
        GameObject& o = scene.CreateObject(name, parent ? parent : canvas);
        auto& r = o.AddComponent<RectTransform>();
        r.SetAnchor(anchor);
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return o;
    }

    // Throws on a missing component because it must return a reference; the test framework reports
    // the exception as a failure.
    template <typename T>
    static T& Get(const GameObject& o) {
        T* t = o.GetComponent<T>();
        if (!t) throw std::logic_error("missing component on " + o.name());
        return *t;
    }

    // One frame of the UI with the given pointer events already fed.
    void Frame(float dt = 1.0f / 60.0f) {
        // Layout runs first so input meets current rectangles, and again after Update so the test
        // reads the results. NewFrame comes last, once the press and release edges have been used.
        ui.Layout(scene);
        ui.ProcessInput(input, dt);
        ui.Update(dt);
        ui.Layout(scene);
        input.NewFrame();
    }

    Scene scene;
    UiSystem ui;
    Input input;
    GameObject* canvas = nullptr;
};

}  // namespace engine::ui::testing
