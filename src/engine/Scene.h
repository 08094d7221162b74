// Scenes by name: each is built into a fresh root node; loading one replaces the current one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

// A background load: progress stops at 0.9 until the activation is allowed.
class SceneLoad {
public:
    explicit SceneLoad(std::string _name) : mName(std::move(_name)) {}
    const std::string& Name() const { return mName; }
    float Progress() const { return mProgress; }
    bool IsDone() const { return mDone; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string mName;
    float mProgress = 0;
    bool mDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Node& _sceneRoot)>;
    using Preloader = std::function<void()>;
    using Listener = std::function<void(const std::string& _scene)>;

    explicit SceneManager(Node& _worldRoot) : mWorldRoot(_worldRoot) {}

    // A scene builds its objects under the root it is given; the preloader (optional) loads what
    // the scene needs before it is shown, during a background load.
    void Register(const std::string& _name, Builder _build, Preloader _preload = {});
    bool Has(const std::string& _name) const { return mScenes.count(_name) > 0; }

    // Replaces the current scene at the end of this frame.
    void LoadScene(const std::string& _name);
    // Prepares a scene in the background; it replaces the current one once it is allowed to.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& _name);

    const std::string& ActiveSceneName() const { return mActiveName; }
    Node* ActiveRoot() const { return mActiveRoot.Get(); }

    // Listeners are kept by id so their owners can remove them.
    int AddSceneUnloaded(Listener _listener);
    int AddActiveSceneChanged(Listener _listener);
    void RemoveListener(int _id);

    // The frame loop: steps background loads, and switches scenes at the end of the frame.
    void StepLoads();
    void ApplyPendingLoad();
    // Destroys the current scene (quit, tests).
    void UnloadAll();

private:
    void Switch(const std::string& _name);

    struct Entry {
        Builder build;
        Preloader preload;
    };
    Node& mWorldRoot;
    std::map<std::string, Entry> mScenes;
    std::string mActiveName;
    Weak<Node> mActiveRoot;
    std::string mPendingName;
    std::vector<std::shared_ptr<SceneLoad>> mAsync;
    std::map<int, Listener> mUnloaded, mChanged;
    int mNextListener = 1;
};

}  // namespace engine
