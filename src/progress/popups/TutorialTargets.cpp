// The registry of the tutorial's targets.
#include "progress/popups/TutorialTargets.h"

#include <algorithm>

void TutorialTargets::Add(std::string_view _name, const void* _owner, Lookup _lookup) {
    Entries().push_back({std::string(_name), _owner, std::move(_lookup), {}});
}

void TutorialTargets::AddAction(std::string_view _name, const void* _owner, Action _action) {
    Entries().push_back({std::string(_name), _owner, {}, std::move(_action)});
}

void TutorialTargets::Remove(const void* _owner) {
    auto& entries = Entries();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [_owner](const Entry& _entry) { return _entry.owner == _owner; }),
                  entries.end());
}

bool TutorialTargets::Has(std::string_view _name) {
    return Latest(_name) != nullptr;
}

std::vector<engine::Node*> TutorialTargets::Find(std::string_view _name, int _id) {
    const Entry* entry = Latest(_name);
    if (entry == nullptr || !entry->lookup) return {};
    std::vector<engine::Node*> nodes = entry->lookup(_id);
    nodes.erase(std::remove(nodes.begin(), nodes.end(), nullptr), nodes.end());
    return nodes;
}

void TutorialTargets::Run(std::string_view _name, int _id) {
    const Entry* entry = Latest(_name);
    if (entry != nullptr && entry->action) entry->action(_id);
}

std::vector<TutorialTargets::Entry>& TutorialTargets::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

const TutorialTargets::Entry* TutorialTargets::Latest(std::string_view _name) {
    const auto& entries = Entries();
    const auto it = std::find_if(entries.rbegin(), entries.rend(),
                                 [_name](const Entry& _entry) { return _entry.name == _name; });
    return it == entries.rend() ? nullptr : &*it;
}
