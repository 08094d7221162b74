// What the tutorial points at on the screens and what it asks them to do: each screen registers its
// targets by name while it stands, and the tutorial looks them up by name, never through a screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

class TutorialTargets {
public:
    // The strip's next stage and its play button.
    static constexpr std::string_view STAGE = "Stage";
    // The first house, the decorations' plot and the first decoration.
    static constexpr std::string_view TOWN_BUILDINGS = "Town/Buildings";
    // The townsperson _id, while in the street.
    static constexpr std::string_view TOWN_NPC = "Town/Npc";
    // The house _id while its completion show runs.
    static constexpr std::string_view TOWN_BUILD_SHOW = "Town/BuildShow";
    // The town's theme button.
    static constexpr std::string_view THEME_BUTTON = "Menu/Theme";
    // Action: the townsperson _id arrives in the street.
    static constexpr std::string_view TOWN_ADD_NPC = "Town/AddNpc";

    // The nodes of a target as they stand now; _id picks one of several (a townsperson).
    using Lookup = std::function<std::vector<engine::Node*>(int _id)>;
    using Action = std::function<void(int _id)>;

    // Registered by _owner until Remove(_owner); a name registered again takes the newer one.
    static void Add(std::string_view _name, const void* _owner, Lookup _lookup);
    static void AddAction(std::string_view _name, const void* _owner, Action _action);
    static void Remove(const void* _owner);

    // Whether a screen stands that registered _name.
    static bool Has(std::string_view _name);
    // The target's nodes (none missing), or none when no screen registered it.
    static std::vector<engine::Node*> Find(std::string_view _name, int _id = 0);
    // Runs the action; nothing when no screen registered it.
    static void Run(std::string_view _name, int _id);

private:
    struct Entry {
        std::string name;
        const void* owner = nullptr;
        Lookup lookup;
        Action action;
    };
    static std::vector<Entry>& Entries();
    static const Entry* Latest(std::string_view _name);
};
