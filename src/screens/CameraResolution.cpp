// Fits the fixed portrait layout to any screen.
#include "screens/CameraResolution.h"

#include <cmath>

#include "engine/Engine.h"

CameraResolution::Fit CameraResolution::Compute(int _screenWidth, int _screenHeight) {
    const auto w = static_cast<float>(_screenWidth > 0 ? _screenWidth : RESOLUTION_WIDTH);
    const auto h = static_cast<float>(_screenHeight > 0 ? _screenHeight : RESOLUTION_HEIGHT);
    Fit fit{RESOLUTION_WIDTH, RESOLUTION_HEIGHT, 0};
    if (RESOLUTION_WIDTH / w > RESOLUTION_HEIGHT / h) {
        fit.height = static_cast<int>(std::nearbyint(RESOLUTION_WIDTH / w * h));  // halves to even
    } else {
        fit.width = static_cast<int>(std::nearbyint(RESOLUTION_HEIGHT / h * w));
    }
    fit.orthographicSize = static_cast<float>(fit.height) * 0.005f;
    return fit;
}

void CameraResolution::Init(int _frameRate) {
    auto& engine = engine::Engine::Get();
    const Fit fit = Compute(engine.ScreenWidth(), engine.ScreenHeight());
    OrthographicSize = fit.orthographicSize;
    engine.SetRenderResolution(fit.width, fit.height);
    engine.SetCameraHalfHeight(OrthographicSize);
    engine.SetTargetFrameRate(_frameRate);
}
