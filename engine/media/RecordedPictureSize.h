#pragma once

namespace engine {

struct PictureSize {
    int width = 0, height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The size a recording of a window is encoded at. At the recording's fixed bit rate the detail
// is bounded by the bits, not by the pixels, so a picture of half the window's width and height
// looks as clean as the full one and costs a quarter to read back, convert and encode. The
// shorter side stays at least kMinShortSide pixels (or the window's, if that is smaller), the
// aspect is kept, and both sides are even as H.264 needs.
PictureSize RecordedPictureSize(int windowWidth, int windowHeight);

inline constexpr int kMinShortSide = 360;

}  // namespace engine
