// The base of objects of which one exists per application and that survive scene changes.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace singleton_detail {
// The full name of a type, as the object is named after it.
inline std::string TypeNameOf(const std::type_info& _type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(_type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(_type.name());
}
}  // namespace singleton_detail

template <class T>
class Singleton : public engine::Node {
public:
    // The one instance: an existing object of type T, or a new one. Never empty while the
    // engine runs.
    static T* Instance() {
        if (mInst == nullptr) {
            auto& root = engine::Engine::Get().Root();
            std::vector<T*> found;
            root.CollectOfType(found);
            for (T* candidate : found) {
                if (!candidate->IsDestroying()) {
                    mInst = candidate;
                    break;
                }
            }
            if (mInst == nullptr) root.AddChild<T>();
        }
        return mInst;
    }
    static bool Exists() { return mInst != nullptr; }

protected:
    Singleton() : Node(singleton_detail::TypeNameOf(typeid(T))) {}

    virtual void OnInit() {}
    virtual void OnFree() {}

    void OnCreate() override {
        // A second object of the type removes itself at once; the first stays the instance.
        if (Instance() != static_cast<T*>(this)) {
            mIsDuplicate = true;
            Destroy();
            return;
        }
        mInst = static_cast<T*>(this);
        mIsQuit = false;
        SetName(singleton_detail::TypeNameOf(typeid(T)));
        DontDestroyOnLoad();
        OnInit();
    }
    void OnApplicationQuit() override { mIsQuit = true; }
    void OnDestroy() override {
        // Only the instance itself lets go of the slot; a duplicate never held it. While the
        // application quits the slot empties too, but nothing is released.
        if (mIsDuplicate || mInst != static_cast<T*>(this)) return;
        mInst = nullptr;
        if (!mIsQuit) OnFree();
    }

    static inline T* mInst = nullptr;
    static inline bool mIsQuit = false;

private:
    bool mIsDuplicate = false;
};
