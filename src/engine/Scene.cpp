// Scenes by name.
#include "engine/Scene.h"

#include <stdexcept>

#include "engine/Input.h"
#include "engine/NodeRegistry.h"

namespace engine {

// Registering a name again replaces its builder and preloader.
void SceneManager::Register(const std::string& _name, Builder _build, Preloader _preload) {
    mScenes[_name] = Entry{std::move(_build), std::move(_preload)};
}

void SceneManager::LoadScene(const std::string& _name) {
    if (!Has(_name)) throw std::invalid_argument("no scene named \"" + _name + "\"");
    // One name is kept, so a second request in the same frame replaces the first. Checking the
    // name here lets the later at() lookups rely on it.
    mPendingName = _name;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& _name) {
    if (!Has(_name)) throw std::invalid_argument("no scene named \"" + _name + "\"");
    auto load = std::make_shared<SceneLoad>(_name);
    mAsync.push_back(load);
    return load;
}

int SceneManager::AddSceneUnloaded(Listener _listener) {
    // Both listener maps draw ids from one counter, so an id belongs to a single map and
    // RemoveListener can erase it from both.
    mUnloaded[mNextListener] = std::move(_listener);
    return mNextListener++;
}

int SceneManager::AddActiveSceneChanged(Listener _listener) {
    mChanged[mNextListener] = std::move(_listener);
    return mNextListener++;
}

void SceneManager::RemoveListener(int _id) {
    mUnloaded.erase(_id);
    mChanged.erase(_id);
}

void SceneManager::StepLoads() {
    for (auto& load : mAsync) {
        if (load->mDone) continue;
        // A load takes at least two calls: the first preloads and goes from 0 to 0.9, a later one
        // goes to 1.0 and requests the switch. If another switch is already pending, it waits at
        // 0.9.
        if (load->mProgress < 0.9f) {
            // Everything the scene needs is read now; its objects are made when it is shown.
            const auto& entry = mScenes.at(load->mName);
            if (entry.preload) entry.preload();
            load->mProgress = 0.9f;
        } else if (load->allowSceneActivation && mPendingName.empty()) {
            mPendingName = load->mName;
            load->mProgress = 1.0f;
            load->mDone = true;
        }
    }
    std::erase_if(mAsync, [](const auto& _l) { return _l->mDone; });
}

void SceneManager::ApplyPendingLoad() {
    if (mPendingName.empty()) return;
    const std::string name = std::move(mPendingName);
    // Cleared before the switch, so a builder or listener that calls LoadScene queues a new
    // request for the next call.
    mPendingName.clear();
    Switch(name);
}

void SceneManager::UnloadAll() {
    if (Node* old = mActiveRoot.Get()) {
        const std::string oldName = mActiveName;
        DestroyNow(old);
        tree::FlushDestroyed();
        mActiveName.clear();
        // While the application quits nobody is told: nothing runs during the teardown.
        if (Node::IsQuitting()) return;
        // Iterates over a copy, so a listener may add or remove listeners while being called.
        for (auto& [id, listener] : std::map<int, Listener>(mUnloaded)) listener(oldName);
    }
}

void SceneManager::Switch(const std::string& _name) {
    UnloadAll();
    Input::Main().Reset();
    auto root = std::make_unique<Node>(_name);
    Node* rootNode = root.get();
    mWorldRoot.Adopt(std::move(root));
    rootNode->SetAsFirstSibling();
    // Root and name are set before the builder runs, so code it calls already sees the new scene
    // as active; change listeners hear of it once it is built.
    mActiveRoot = rootNode;
    mActiveName = _name;
    mScenes.at(_name).build(*rootNode);
    for (auto& [id, listener] : std::map<int, Listener>(mChanged)) listener(_name);
}

}  // namespace engine
