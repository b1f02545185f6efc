/*
 * Appends the built-in gradients to the controller, each with the number of its colours that can
 * be customized. The two lists are filled in step, so one index addresses both.
 */
#include "scene/looks/GradientPresets.h"

#include <initializer_list>

namespace auralume {

namespace {

// Evenly spaced keys with the first colour repeated at 1 so cycling never shows a seam.
engine::Gradient Loop(std::initializer_list<engine::Color> colors) {
    std::vector<engine::GradientColorKey> keys;
    // Dividing by the number of colours leaves room for the closing key: three colours land at 0,
    // 0.333 and 0.667, and the first returns at 1. The list must not be empty, since its first
    // element is read below.
    const float n = static_cast<float>(colors.size());
    float i = 0.0f;
    for (const engine::Color& c : colors) keys.push_back({c, i++ / n});
    keys.push_back({*colors.begin(), 1.0f});
    // Two alpha keys of 1 keep the gradient opaque from start to end.
    return engine::Gradient(keys, {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

engine::Color Rgb(int r, int g, int b) {
    return engine::Color::FromBytes(r, g, b);
}

}  // namespace

void AddGradientPresets(MainController& c) {
    // Add presets only through this helper, or the two lists drift apart. Nothing is cleared, so a
    // second call would append the whole set again.
    auto add = [&c](engine::Gradient g, int customColors) {
        c._GradientPresets.push_back(std::move(g));
        c._GradientCustomizationButtons.push_back(customColors);
    };
    add(Loop({Rgb(255, 0, 170), Rgb(120, 40, 255), Rgb(0, 210, 255)}), 0);    // 0 neon
    add(Loop({Rgb(255, 40, 120), Rgb(255, 140, 30), Rgb(140, 30, 255)}), 0);  // 1 retro
    add(Loop({Rgb(0, 60, 255), Rgb(0, 200, 230), Rgb(150, 255, 240)}), 0);    // 2 ocean
    add(Loop({Rgb(255, 30, 0), Rgb(255, 140, 0), Rgb(255, 230, 40)}), 0);     // 3 fire
    add(Loop({Rgb(40, 255, 90), Rgb(200, 255, 40), Rgb(0, 200, 170)}), 0);    // 4 lime
    add(Loop({Rgb(255, 90, 70), Rgb(255, 200, 60), Rgb(230, 40, 160)}), 0);   // 5 sunset
    add(Loop({Rgb(255, 0, 0), Rgb(255, 255, 0), Rgb(0, 255, 0), Rgb(0, 255, 255), Rgb(0, 0, 255),
              Rgb(255, 0, 255)}),
        0);                                                                      // 6 rainbow
    add(Loop({Rgb(230, 245, 255), Rgb(90, 170, 255), Rgb(40, 70, 255)}), 0);     // 7 ice
    add(Loop({Rgb(255, 120, 200), Rgb(180, 140, 255), Rgb(110, 255, 200)}), 0);  // 8 candy
    // Custom: the stored colours replace these keys when the buttons are built.
    add(Loop({Rgb(0, 0, 255), Rgb(255, 0, 255)}), 2);                                      // 9
    // For the custom entries the second argument equals the number of colours listed; 0 marks a
    // fixed preset. The colour panel has four colour buttons, so 4 is the most it can offer.
    add(Loop({Rgb(0, 0, 255), Rgb(255, 0, 255), Rgb(0, 255, 0)}), 3);                      // 10
    add(Loop({Rgb(0, 0, 255), Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 235, 4)}), 4);  // 11
    add(Loop({Rgb(255, 200, 40), Rgb(255, 120, 0), Rgb(255, 240, 170)}), 0);  // 12 gold
    add(Loop({Rgb(110, 0, 255), Rgb(0, 90, 255), Rgb(255, 40, 200)}), 0);     // 13 plasma
}

}  // namespace auralume
