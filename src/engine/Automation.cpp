// Driving the game the way a player would.
#include "engine/Automation.h"

#include <charconv>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Platform.h"

namespace engine {

namespace {

std::vector<std::string> Words(const std::string& _line) {
    std::vector<std::string> words;
    std::istringstream in(_line);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

bool ParseInt(const std::string& _text, int& _out) {
    const auto [ptr, ec] = std::from_chars(_text.data(), _text.data() + _text.size(), _out);
    return ec == std::errc{} && ptr == _text.data() + _text.size();
}

bool ParseFloat(const std::string& _text, float& _out) {
    const auto [ptr, ec] = std::from_chars(_text.data(), _text.data() + _text.size(), _out);
    return ec == std::errc{} && ptr == _text.data() + _text.size();
}

std::string Trim(std::string _s) {
    const auto first = _s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = _s.find_last_not_of(" \t\r");
    return _s.substr(first, last - first + 1);
}

// A line without its comment and the spaces around it; empty when it holds no command.
std::string CommandOf(const std::string& _line) {
    std::string line = _line;
    if (const auto hash = line.find('#'); hash != std::string::npos && (hash == 0 || line[hash - 1] == ' ')) {
        line = line.substr(0, hash);
    }
    return Trim(line);
}

bool ParseBool(const std::string& _text, bool& _out) {
    if (_text == "true") {
        _out = true;
        return true;
    }
    if (_text == "false") {
        _out = false;
        return true;
    }
    return false;
}

}  // namespace

Automation::Automation(Engine& _engine, std::ostream& _out) : mEngine(_engine), mOut(_out) {
    Register("frames", [this](const auto& _args, const auto&, std::string& _error) {
        int n = 0;
        if (_args.size() != 1 || !ParseInt(_args[0], n) || n < 0) {
            _error = "usage: frames N";
            return false;
        }
        Step(n);
        return true;
    });
    Register("tap", [this](const auto& _args, const auto&, std::string& _error) {
        if (_args.size() != 1) {
            _error = "usage: tap PATH";
            return false;
        }
        return Tap(_args[0], _error);
    });
    Register("drag", [this](const auto& _args, const auto&, std::string& _error) {
        if (_args.size() != 2) {
            _error = "usage: drag PATH PATH";
            return false;
        }
        return Drag(_args[0], _args[1], _error);
    });
    Register("back", [this](const auto&, const auto&, std::string&) {
        Back();
        return true;
    });
    Register("key", [this](const auto& _args, const auto&, std::string& _error) {
        if (_args.empty()) {
            _error = "usage: key CHORD... (e.g. key ctrl+z, key left left enter)";
            return false;
        }
        std::vector<KeyPress> keys;
        for (const auto& chord : _args) {
            KeyPress press;
            if (!ParseKeyChord(chord, press)) {
                _error = "not a key: " + chord;
                return false;
            }
            keys.push_back(press);
        }
        for (const KeyPress& press : keys) Key(press);
        return true;
    });
    Register("wheel", [this](const auto& _args, const auto&, std::string& _error) {
        float dy = 0, dx = 0;
        if ((_args.size() != 2 && _args.size() != 3) || !ParseFloat(_args[1], dy) ||
            (_args.size() == 3 && !ParseFloat(_args[2], dx))) {
            _error = "usage: wheel PATH DY [DX] (notches; DY > 0 turns the wheel up)";
            return false;
        }
        return Wheel(_args[0], {dx, dy}, _error);
    });
    Register("clock", [](const auto& _args, const auto&, std::string& _error) {
        if (_args.size() != 1) {
            _error = "usage: clock +SECONDS (or -SECONDS, or an ISO 8601 local time)";
            return false;
        }
        const std::string& arg = _args[0];
        if (!arg.empty() && (arg[0] == '+' || arg[0] == '-')) {
            double seconds = 0;
            try {
                size_t used = 0;
                seconds = std::stod(arg, &used);
                if (used != arg.size()) throw std::invalid_argument(arg);
            } catch (const std::exception&) {
                _error = "not a number of seconds: " + arg;
                return false;
            }
            Clock::Main().AdvanceLocal(seconds);
            return true;
        }
        const auto moment = DateTime::ParseIso8601(arg);
        if (!moment) {
            _error = "not a time: " + arg;
            return false;
        }
        Clock::Main().SetLocalTicks(moment->ToTicks());
        return true;
    });
    Register("dump", [this](const auto& _args, const auto&, std::string& _error) {
        const Node* node = _args.empty() ? &mEngine.Root() : Find(_args[0]);
        if (node == nullptr) {
            _error = "no node at " + _args[0];
            return false;
        }
        mOut << Dump(*node).dump(2) << std::endl;
        return true;
    });
    Register("expect", [this](const auto& _args, const std::string& _rest, std::string& _error) {
        if (_args.size() < 2) {
            _error = "usage: expect PATH text=...|active=true|false|exists=true|false";
            return false;
        }
        const std::string conditions = Trim(_rest.substr(_rest.find(_args[0]) + _args[0].size()));
        return Expect(_args[0], conditions, _error);
    });
    Register("wait", [this](const auto& _args, const auto&, std::string& _error) {
        int frames = 0;
        const auto eq = _args.size() == 3 ? _args[1].find('=') : std::string::npos;
        if (eq == std::string::npos || !ParseInt(_args[2], frames)) {
            _error = "usage: wait PATH active=true N";
            return false;
        }
        const std::string key = _args[1].substr(0, eq), value = _args[1].substr(eq + 1);
        std::string why;
        if (WaitUntil([&] { return Holds(_args[0], key, value, why); }, frames)) return true;
        _error = fmt::format("waited {} frames: {}", frames, why);
        return false;
    });
    Register("screenshot", [this](const auto& _args, const auto&, std::string& _error) {
        if (_args.size() != 1) {
            _error = "usage: screenshot FILE";
            return false;
        }
        return mEngine.Screenshot(_args[0], _error);
    });
}

void Automation::Register(const std::string& _name, Command _command) {
    mCommands[_name] = std::move(_command);
}

bool Automation::RunScript(const std::string& _text, std::string& _error) {
    std::istringstream in(_text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string error;
        if (!Execute(line, error)) {
            _error = fmt::format("line {}: {}: {}", number, Trim(line), error);
            return false;
        }
        if (Platform::QuitRequested()) break;
    }
    return true;
}

bool Automation::HasCommand(const std::string& _text) {
    std::istringstream in(_text);
    std::string line;
    while (std::getline(in, line)) {
        if (!CommandOf(line).empty()) return true;
    }
    return false;
}

bool Automation::Execute(const std::string& _line, std::string& _error) {
    const std::string line = CommandOf(_line);
    if (line.empty()) return true;
    auto words = Words(line);
    const std::string name = words.front();
    words.erase(words.begin());
    const auto it = mCommands.find(name);
    if (it == mCommands.end()) {
        _error = "unknown command \"" + name + "\"";
        return false;
    }
    const std::string rest = Trim(line.substr(name.size()));
    return it->second(words, rest, _error);
}

Node* Automation::Find(const std::string& _path) const {
    return mEngine.Root().Find(_path);
}

void Automation::Step(int _frames) {
    for (int i = 0; i < _frames; ++i) {
        mEngine.PumpEvents();
        mEngine.Frame();
        // Scripts run on the fixed step; with the real clock they keep the game's own pace.
        mEngine.WaitForNextFrame();
    }
}

bool Automation::TapAt(Vec2 _world) {
    const Vec2 render = mEngine.WorldToRender(_world);
    auto& input = Input::Main();
    input.PointerMove(render);
    input.PointerDown(render);
    Step(1);
    input.PointerUp(render);
    Step(1);
    return true;
}

Node* Automation::FindActive(const std::string& _path, std::string& _error) const {
    Node* node = Find(_path);
    if (node == nullptr) {
        _error = "no node at " + _path;
        return nullptr;
    }
    if (!node->IsActiveInHierarchy()) {
        _error = _path + " is not active";
        return nullptr;
    }
    return node;
}

bool Automation::Tap(const std::string& _path, std::string& _error) {
    Node* node = FindActive(_path, _error);
    if (node == nullptr) return false;
    const Rect box = node->LocalRect();
    return TapAt(node->ToWorld(box.Center()));
}

void Automation::DragWorld(Vec2 _from, Vec2 _to, int _steps) {
    auto& input = Input::Main();
    input.PointerMove(mEngine.WorldToRender(_from));
    input.PointerDown(mEngine.WorldToRender(_from));
    Step(1);
    for (int i = 1; i <= _steps; ++i) {
        input.PointerMove(mEngine.WorldToRender(Vec2::Lerp(_from, _to, static_cast<float>(i) / _steps)));
        Step(1);
    }
    input.PointerUp(mEngine.WorldToRender(_to));
    Step(1);
}

bool Automation::Drag(const std::string& _from, const std::string& _to, std::string& _error) {
    Node* from = Find(_from);
    Node* to = Find(_to);
    if (from == nullptr || to == nullptr) {
        _error = "no node at " + (from == nullptr ? _from : _to);
        return false;
    }
    DragWorld(from->ToWorld(from->LocalRect().Center()), to->ToWorld(to->LocalRect().Center()));
    return true;
}

void Automation::Back() {
    Input::Main().BackKey();
    Step(1);
}

void Automation::Key(KeyPress _key) {
    mEngine.PressKey(_key);
    Step(1);
}

bool Automation::Wheel(const std::string& _path, Vec2 _notches, std::string& _error) {
    Node* node = FindActive(_path, _error);
    if (node == nullptr) return false;
    const Vec2 render = mEngine.WorldToRender(node->ToWorld(node->LocalRect().Center()));
    Input::Main().PointerMove(render);
    Input::Main().Wheel(render, _notches);
    Step(1);
    return true;
}

bool Automation::WaitUntil(const std::function<bool()>& _check, int _frames) {
    for (int i = 0; i <= _frames; ++i) {
        if (_check()) return true;
        if (i < _frames) Step(1);
    }
    return false;
}

nlohmann::ordered_json Automation::Dump(const Node& _node) const {
    nlohmann::ordered_json out;
    out["name"] = _node.Name();
    out["type"] = std::string(_node.TypeName());
    out["active"] = _node.IsActiveSelf();
    const std::string text = _node.DisplayText();
    if (!text.empty()) out["text"] = text;
    const Vec2 p = _node.Position();
    out["position"] = {p.x, p.y};
    if (!_node.Children().empty()) {
        auto children = nlohmann::ordered_json::array();
        for (const auto& child : _node.Children()) {
            if (!child->IsDestroying()) children.push_back(Dump(*child));
        }
        out["children"] = std::move(children);
    }
    return out;
}

bool Automation::Holds(const std::string& _path, const std::string& _key, const std::string& _value,
                       std::string& _why) const {
    const Node* node = Find(_path);
    if (_key == "exists") {
        bool want = false;
        if (!ParseBool(_value, want)) {
            _why = "exists= takes true or false";
            return false;
        }
        if ((node != nullptr) == want) return true;
        _why = fmt::format("{} {}", _path, want ? "does not exist" : "exists");
        return false;
    }
    if (node == nullptr) {
        _why = "no node at " + _path;
        return false;
    }
    if (_key == "active") {
        bool want = false;
        if (!ParseBool(_value, want)) {
            _why = "active= takes true or false";
            return false;
        }
        if (node->IsActiveInHierarchy() == want) return true;
        _why = fmt::format("{} is {}active", _path, want ? "not " : "");
        return false;
    }
    if (_key == "text") {
        if (node->DisplayText() == _value) return true;
        _why = fmt::format("{} shows \"{}\", not \"{}\"", _path, node->DisplayText(), _value);
        return false;
    }
    _why = "unknown check \"" + _key + "\" (text=, active=, exists=)";
    return false;
}

bool Automation::Expect(const std::string& _path, const std::string& _conditions, std::string& _error) {
    // text= takes the rest of the line, so it may hold spaces; the others are single words.
    std::string rest = _conditions;
    while (!rest.empty()) {
        const auto eq = rest.find('=');
        if (eq == std::string::npos) {
            _error = "expected key=value, found \"" + rest + "\"";
            return false;
        }
        const std::string key = Trim(rest.substr(0, eq));
        std::string value;
        if (key == "text") {
            value = rest.substr(eq + 1);
            rest.clear();
        } else {
            const auto space = rest.find(' ', eq);
            value = rest.substr(eq + 1, space == std::string::npos ? std::string::npos : space - eq - 1);
            rest = space == std::string::npos ? std::string() : Trim(rest.substr(space));
        }
        std::string why;
        if (!Holds(_path, key, value, why)) {
            _error = why;
            return false;
        }
    }
    return true;
}

}  // namespace engine
