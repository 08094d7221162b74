// Fits the fixed portrait layout to any screen: the render resolution and the camera's half-height.
#pragma once

class CameraResolution {
public:
    static constexpr int RESOLUTION_WIDTH = 720;
    static constexpr int RESOLUTION_HEIGHT = 1280;
    // The half-height, in world units, that every scene camera shows.
    static inline float OrthographicSize = 6.4f;

    struct Fit {
        int width;
        int height;
        float orthographicSize;
    };
    // Taller than 9:16 keeps the width and gains height; wider keeps the height and gains width.
    static Fit Compute(int _screenWidth, int _screenHeight);
    // Fits the render resolution to the screen and sets the frame rate.
    static void Init(int _frameRate);
};
