// Scene changes.
#include "ui/Loading.h"

#include "engine/Engine.h"
#include "ui/MobileUtil.h"

void Loading::LoadScene(const std::string& _scene) {
    MobileUtil::Instance()->ClearBackKeyEvent();
    engine::Engine::Get().Scenes().LoadScene(_scene);
}
