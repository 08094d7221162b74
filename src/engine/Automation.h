// Driving the game the way a player would: find nodes by path, tap, drag, step frames, check.
// The game's --script mode and the C++ test harness both use it.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Keys.h"
#include "engine/Node.h"

namespace engine {

class Engine;

class Automation {
public:
    // A command gets its words after the name and the whole rest of the line; false with a
    // message on failure.
    using Command = std::function<bool(const std::vector<std::string>& _args, const std::string& _rest,
                                       std::string& _error)>;

    explicit Automation(Engine& _engine, std::ostream& _out);

    void Register(const std::string& _name, Command _command);

    // Runs a script, one command a line ('#' starts a comment). Stops at the first failure with
    // "line N: ..." in _error.
    bool RunScript(const std::string& _text, std::string& _error);
    bool Execute(const std::string& _line, std::string& _error);
    // Whether any line of the text is a command (not blank, not only a comment).
    static bool HasCommand(const std::string& _text);

    // --- the building blocks ---
    // Names joined by '/', '*' matching any one level, from the top-level objects down.
    Node* Find(const std::string& _path) const;
    void Step(int _frames);
    bool Tap(const std::string& _path, std::string& _error);
    bool TapAt(Vec2 _world);
    bool Drag(const std::string& _from, const std::string& _to, std::string& _error);
    void DragWorld(Vec2 _from, Vec2 _to, int _steps = 8);
    void Back();
    // A key as the player presses it (the window's own keys included), then one frame.
    void Key(KeyPress _key);
    // The wheel turned with the pointer over the node's centre, then one frame.
    bool Wheel(const std::string& _path, Vec2 _notches, std::string& _error);
    nlohmann::ordered_json Dump(const Node& _node) const;
    // Steps frames until the check holds; false when it still fails after _frames.
    bool WaitUntil(const std::function<bool()>& _check, int _frames);

private:
    // The node at _path when it is active in the tree; null with the reason otherwise.
    Node* FindActive(const std::string& _path, std::string& _error) const;
    bool Expect(const std::string& _path, const std::string& _conditions, std::string& _error);
    bool Holds(const std::string& _path, const std::string& _key, const std::string& _value,
               std::string& _why) const;

    Engine& mEngine;
    std::ostream& mOut;
    std::map<std::string, Command> mCommands;
};

}  // namespace engine
